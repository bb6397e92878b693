// SPDX-License-Identifier: GPL-2.0-or-later
#include "command_line.h"

#include <cstring>

namespace nirk {

std::string record_path;
std::string replay_path;

bool read_command_line(int argc, char **argv, std::string &error) {
  record_path.clear();
  replay_path.clear();
  for (int i = 1; i < argc; i++) {
    std::string *target = std::strcmp(argv[i], "--record") == 0   ? &record_path
                          : std::strcmp(argv[i], "--replay") == 0 ? &replay_path
                                                                  : nullptr;
    if (target == nullptr || i + 1 >= argc || !target->empty()) {
      error = "usage: " + std::string(argv[0]) + " [--record FILE | --replay FILE]";
      return false;
    }
    *target = argv[++i];
  }
  if (!record_path.empty() && !replay_path.empty()) {
    error = "a game is either recorded or replayed, not both";
    return false;
  }
  return true;
}

bool keyboard_extras_off() { return !record_path.empty() || !replay_path.empty(); }

}  // namespace nirk
