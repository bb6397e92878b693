// SPDX-License-Identifier: GPL-2.0-or-later
#include "help_and_version.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "program_version.h"

namespace nirk {

std::optional<int> answer_help_or_version(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--record") == 0 || std::strcmp(argv[i], "--replay") == 0) {
      i++;  // a file name, even one that looks like an option
      continue;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs(version_text("nirk", Text_language::english).c_str(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      const std::string program = std::strrchr(argv[0], '/') ? std::strrchr(argv[0], '/') + 1 : argv[0];
      std::printf("Usage: %s [--record FILE | --replay FILE]\n"
                  "Flip-screen platform game: find the weapon and three keys, reach the last room.\n"
                  "Arrows walk, jump and aim, Space fires, Esc quits.\n"
                  "\n"
                  "      --record FILE  keep the controls of the first game in FILE\n"
                  "      --replay FILE  play such a file back (keys ignored but Esc)\n"
                  "  -h, --help         display this help and exit\n"
                  "      --version      output version information and exit\n"
                  "\n"
                  "The data file nirkz.dat is read from the working directory, else beside the\n"
                  "program or from the installed data. WINDOW_SCALE=2, 3 or 4 enlarges the window.\n",
                  program.c_str());
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace nirk
