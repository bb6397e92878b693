// SPDX-License-Identifier: GPL-2.0-or-later
// The game's command line: "--record FILE" keeps the first game's controls and random seed
// in FILE; "--replay FILE" plays such a file back through the frame loop, keyboard ignored
// except Esc.
#pragma once

#include <string>

namespace nirk {

extern std::string record_path;  // empty: no recording
extern std::string replay_path;  // empty: played from the keyboard and joystick

// Reads the arguments; false with a usage text in `error` when they are not understood.
bool read_command_line(int argc, char **argv, std::string &error);

// True while a game is recorded or replayed: the debug mode's keys are then not read,
// since a replay could not repeat them.
bool keyboard_extras_off();

}  // namespace nirk
