// SPDX-License-Identifier: GPL-2.0-or-later
// Entry of the game; Allegro's end-of-main convention lets the library start it on every platform.
#include <allegro.h>

#include <cstdio>
#include <string>

#include "command_line.h"
#include "game_loop.h"
#include "help_and_version.h"

int main(int argc, char **argv) {
  if (const auto code = nirk::answer_help_or_version(argc, argv)) return *code;
  std::string error;
  if (!nirk::read_command_line(argc, argv, error)) {
    std::fprintf(stderr, "nirk: %s\n", error.c_str());
    return 2;
  }
  return nirk::gamecode();
}
END_OF_MAIN()
