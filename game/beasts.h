// SPDX-License-Identifier: GPL-2.0-or-later
// The beasts: up to eight sprites that spawn at the room's edges, drift, drain energy and can be shot.
#pragma once

namespace nirk {

constexpr int maxw = 100;      // frames between spawns
constexpr int collision = 12;  // contact distance of both contact tests
constexpr int firepozx = 0, firepozy = 4;  // the shot's frames in the sprite sheet

// Slots 1 to `beasts` are in play (slot 0 is unused).
extern int beax[9], beay[9], beapozx[9], beapozy[9], fmovx[9], fmovy[9], fmv[9];
extern unsigned char beadestroy[9];
extern int beasts, bwait;
extern signed char pw2;

void nobeast();
void newbeast();
void dobeasts();    // removal, spawning and movement for one frame
void drawbeasts();  // beasts and the shot into vram2, with the contact tests

}  // namespace nirk
