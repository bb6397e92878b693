// SPDX-License-Identifier: GPL-2.0-or-later
// Command line of the catalogue benchmarks: --help, --films N, their flags and folder operands.
#pragma once

#include "tool_arguments.h"

#include <optional>

namespace bench {

struct BenchArguments {
    tool::Arguments args;
    int films = 0;
};

// Parses `--films N` (`defaultFilms` when absent), `flags` and at most
// `maxOperands` operands into `out`. Returns the exit status when the program
// should end at once: 0 after printing `usage` for --help, 2 after printing it
// to stderr for arguments it cannot use. `usage` holds one %s for the program name.
std::optional<int> parseBenchArguments(int argc, char** argv, const char* usage, int defaultFilms,
                                       qsizetype maxOperands, BenchArguments& out, const QStringList& flags = {});

} // namespace bench
