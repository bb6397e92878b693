// SPDX-License-Identifier: GPL-2.0-or-later
// The program's outer loop (intro, new game, play, end) and the frame loop.
#pragma once

namespace nirk {

// The whole program after the platform's entry; returns the exit code.
int gamecode();

// Starts a new game: silence, intro (unless left out), the player's state reset, room (1, 1).
void start_game(bool with_intro = true);

enum class frame_end { play_on, new_game, quit };

// One pass of the frame loop, from the beasts to the Esc test.
frame_end play_frame();

}  // namespace nirk
