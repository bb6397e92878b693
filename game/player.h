// SPDX-License-Identifier: GPL-2.0-or-later
// The player's figure: controls, walking, jumping, falling, the shot, and item pickup.
#pragma once

#include <allegro.h>

namespace nirk {

// Advances the walking frame (every fourth call) into `fig`.
void next();

// Saves the 16 x 16 area under the figure: `vram` into `image`, `vrammask` into `pozmask`.
void get(BITMAP *image);

// Copies `image` into `vram` at the figure's place; flag 1 first advances the walking frame.
void bput(BITMAP *image, int flag);

// True when the mask touches anything solid; takes items and opens locks it touches.
bool kill(BITMAP *mask);

// False in the game. True brings back an earlier falling rule, in which a sideways drift
// stopped by a wall counted as ground, so that holding Up and a direction climbed any wall:
// world_solver sets it to show that its proof catches such a world.
extern bool blocked_drift_is_ground;

// One frame of the player: controls, fire, shot flight, jump counters and movement.
void player_step();

}  // namespace nirk
