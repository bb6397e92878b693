// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime_options.h"

#include <cstdio>
#include <cstring>

#include "program_version.h"

// Looks at the first argument alone. An empty result tells the caller to go on with the normal
// start, while 0 means the text was printed and the program should exit.
std::optional<int> answer_runtime_options(int argc, char **argv, const char *program, const char *snapshot) {
  if (argc < 2) return std::nullopt;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::fputs(version_text(program, Text_language::english).c_str(), stdout);
    return 0;
  }
  // The whole argument must match, so ./--help is not taken as an option and can name a snapshot
  // file.
  if (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "-h") != 0) return std::nullopt;
  // The three %s take program, snapshot and program again, in that order.
  std::printf("Usage: %s [SNAPSHOT]\n"
              "Runs %s: the file SNAPSHOT, or, without one or when it does not open,\n"
              "the snapshot appended to this program. ESC quits.\n"
              "\n"
              "  -h, --help     display this help and exit\n"
              "      --version  output version information and exit\n"
              "\n"
              "WINDOW_SCALE=2, 3 or 4 enlarges the window of the windowed build by whole pixels;\n"
              "RUNTIME_SOUND=0 turns the sound off.\n"
              "A file named like an option is given with a path: %s ./--help\n",
              program, snapshot, program);
  return 0;
}
