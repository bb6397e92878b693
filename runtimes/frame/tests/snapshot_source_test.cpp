// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshot search: marker scanning in the runtime's own file and the command-line file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "snapshot_source.h"

namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

class SnapshotSource : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("frame_snapshot_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  std::string write(const std::string &name, const std::string &bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  static std::string rest(FILE *file) {
    std::string bytes;
    for (int c = getc(file); c != EOF; c = getc(file)) bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
  }
};

struct MarkerCase {
  std::string file;
  char letter;
  bool found;
  std::string after;
};

TEST_F(SnapshotSource, MarkerScanStopsAfterTheFirstMarkerOfItsMachine) {
  const MarkerCase cases[] = {
      {"image\x7f" "ELF\0SNABsnapshot"s, 'A', true, "snapshot"},
      {"\0\0SNAB\x01\x02"s, 'A', true, "\x01\x02"},
      {"SNAB", 'A', true, ""},
      {"SSNAB1", 'A', true, "1"},
      {"SNSNAB2", 'A', true, "2"},
      {"SNAB1SNAB2", 'A', true, "1SNAB2"},
      {"xxSNPBaaSNABbb", 'A', true, "bb"},
      {"xxSNPBaaSNABbb", 'P', true, "aaSNABbb"},
      {"SNA B SNBA NSAB snab", 'A', false, ""},
      {"SNA", 'A', false, ""},
      {"", 'A', false, ""},
  };
  for (const MarkerCase &c : cases) {
    SCOPED_TRACE(c.file);
    FILE *file = std::fopen(write("image", c.file).c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(skip_past_marker(file, c.letter), c.found);
    const std::string after = rest(file);
    if (c.found) {
      EXPECT_EQ(after, c.after);
    }
  }
}

TEST_F(SnapshotSource, NamedFileIsReadFromItsFirstByteWithoutMarkerSearch) {
  const std::string own = write("runtime", "imageSNABappended");
  const std::string named = write("game.sna", "headSNABtail");
  Snapshot_source source = open_snapshot(named.c_str(), own.c_str(), 'A');
  ASSERT_NE(source.file, nullptr) << source.error;
  EXPECT_FALSE(source.appended);
  EXPECT_EQ(rest(source.file), "headSNABtail");
}

TEST_F(SnapshotSource, MissingOrUnopenableNameFallsBackToTheAppendedSnapshot) {
  const std::string own = write("runtime", "imageSNABappended");
  for (const char *name : {static_cast<const char *>(nullptr), "/nonexistent/game.sna", dir.c_str()}) {
    Snapshot_source source = open_snapshot(name, own.c_str(), 'A');
    ASSERT_NE(source.file, nullptr) << source.error;
    EXPECT_TRUE(source.appended);
    EXPECT_EQ(rest(source.file), "appended");
  }
}

TEST_F(SnapshotSource, NoMarkerOrNoOwnFileGivesAOneLineError) {
  const std::string own = write("runtime", "an image without its marker SNPB");
  Snapshot_source none = open_snapshot(nullptr, own.c_str(), 'A');
  EXPECT_EQ(none.file, nullptr);
  EXPECT_NE(none.error.find("no snapshot appended to " + own), std::string::npos) << none.error;

  Snapshot_source bad_name = open_snapshot("/nonexistent/game.sna", own.c_str(), 'A');
  EXPECT_EQ(bad_name.file, nullptr);
  EXPECT_NE(bad_name.error.find("/nonexistent/game.sna"), std::string::npos) << bad_name.error;

  Snapshot_source missing = open_snapshot(nullptr, (dir / "gone").c_str(), 'A');
  EXPECT_EQ(missing.file, nullptr);
  EXPECT_NE(missing.error.find("cannot open its own executable"), std::string::npos);
  for (const Snapshot_source *s : {&none, &bad_name, &missing})
    EXPECT_EQ(s->error.find('\n'), std::string::npos);
}
}  // namespace
