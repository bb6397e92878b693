// SPDX-License-Identifier: GPL-2.0-or-later
// Event and ambient sounds of play.
#pragma once

namespace nirk {

void keysound();      // a key taken or a lock opened
void makesfx();       // one random ambient sound for the room's type
void ambient_timer(); // once per frame: a one-in-fifteen chance every 61 frames

}  // namespace nirk
