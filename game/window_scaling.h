// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-pixel enlargement of the windowed picture: the game draws into a 320 x 240
// memory bitmap that stands in for `screen`, enlarged into the window at each frame wait.
#pragma once

namespace nirk {

// Puts the stand-in in place over a window of `scale` times 320 x 240; nothing for 1.
void scaling_start(int scale);

// Copies the stand-in, enlarged, into the window (nothing when not scaling).
void scaling_present();

// Gives `screen` back to the library and frees the stand-in.
void scaling_stop();

}  // namespace nirk
