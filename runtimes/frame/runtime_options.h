// SPDX-License-Identifier: GPL-2.0-or-later
// --help and --version of a runtime, answered before the library starts or a snapshot is
// looked for, so that they need no display.
#pragma once

#include <optional>

// The exit code when the first argument is --help, -h or --version (the text printed on
// standard output); nothing for any other command line. `snapshot` names the kind of file run.
std::optional<int> answer_runtime_options(int argc, char **argv, const char *program, const char *snapshot);
