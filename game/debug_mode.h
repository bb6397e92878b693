// SPDX-License-Identifier: GPL-2.0-or-later
// The debug mode: backgrounds, room jumps, endless energy and instant death on keys.
#pragma once

namespace nirk {

// Once per frame: F12 (or D, B and G together) switches the mode on for the rest of
// the run; while on, 1-6 show a background, I/P/Q/Z move one room (the figure onto the
// nearest free place with ground below it), K ends the game.
void debug_loop();

}  // namespace nirk
