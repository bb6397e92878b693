// SPDX-License-Identifier: GPL-2.0-or-later
// Shipped data: beside the executable in a build tree, under share/<package> when installed.
#include "shipped_data.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(ShippedData, BesideTheExecutableFirstThenTheInstalledDataFolder) {
    const fs::path root = fs::temp_directory_path() / ("shipped-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "build/bin");
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "usr/share/games/nirk");
    std::ofstream(root / "build/bin/nirkz.dat") << "x";
    std::ofstream(root / "usr/share/games/nirk/nirkz.dat") << "x";

    EXPECT_EQ(shipped_data_file_for(root / "build/bin/nirkw", "nirkz.dat", "games/nirk"), root / "build/bin/nirkz.dat");
    // The game lives in games/ beside bin/, its data under share/games/.
    EXPECT_EQ(shipped_data_file_for(root / "usr/games/nirkw", "nirkz.dat", "games/nirk"),
              root / "usr/share/games/nirk/nirkz.dat");
    // Nowhere: the installed path, for the caller's message.
    EXPECT_EQ(shipped_data_file_for(root / "usr/bin/vidrola", "report.rav", "vidrola"),
              root / "usr/share/vidrola/report.rav");
    fs::remove_all(root);
}
