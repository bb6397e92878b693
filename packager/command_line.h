// SPDX-License-Identifier: GPL-2.0-or-later
// The packager's command line: packs one snapshot for a named target without the window.
#pragma once

#include "file_io.h"
#include "payload.h"
#include "snapshot_conversion.h"

#include <ostream>
#include <string>
#include <vector>

struct CommandLineBuild {
    std::string program;            // the name usage texts show
    const char* marker;             // the four bytes between runtime image and snapshot
    const CarriedPayloads* windows; // the window's targets: MS-DOS, Windows fullscreen, Windows windowed
    const CarriedPayloads* linux;   // the Linux builds in place of the Windows ones
    const SnapshotConversion* conversion = nullptr; // see PackagerBuild
};

enum CommandLineResult { packed = 0, fileFailed = 1, usageWrong = 2 };

// Runs `arguments` (without the program name): "--help", or "--target TARGET SNAPSHOT OUTPUT"
// with TARGET one of dos, win-fullscreen, win-windowed, linux-fullscreen, linux-windowed.
// Writes through the window's output writer; file errors print the window's error text, a
// snapshot that cannot be converted its reason.
CommandLineResult runCommandLine(const CommandLineBuild& build, const std::vector<std::string>& arguments,
                                 FileSystem& files, std::ostream& out, std::ostream& err);
