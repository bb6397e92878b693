// SPDX-License-Identifier: GPL-2.0-or-later
// --help and --version of the game, answered before the data file or the library is touched.
#pragma once

#include <optional>

namespace nirk {

// The exit code when an argument is --help, -h or --version (the text printed on standard
// output); nothing otherwise.
std::optional<int> answer_help_or_version(int argc, char **argv);

}  // namespace nirk
