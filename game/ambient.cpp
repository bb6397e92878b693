// SPDX-License-Identifier: GPL-2.0-or-later
// Event and ambient sounds of play.
#include "ambient.h"

#include <cstdlib>

#include "game_state.h"
#include "resources.h"
#include "sound.h"

namespace nirk {

namespace {

const int sfxtab1w[7] = {12, 13, 14, 15, 16, 17, 18};
const int sfxtab1f[7] = {1100, 1100, 1100, 1100, 1100, 1100, 1100};
const int sfxtab2w[4] = {19, 20, 21, 22};
const int sfxtab2f[4] = {1100, 1100, 1100, 1100};

}  // namespace

void keysound() { play_sfx(sfx_key); }

// The choice draws from rand() with or without sound, so that a recorded game replays alike.
void makesfx() {
  if (typlevelu == 1) {
    const int k = rand() % 4;
    play_sfx(sfxtab2w[k], false, sfxtab2f[k]);
  } else {
    const int k = rand() % 7;
    play_sfx(sfxtab1w[k], false, sfxtab1f[k]);
  }
}

void ambient_timer() {
  if (sfxtimer == 0) {
    sfxtimer = 60;
    if (rand() % 15 == 0) makesfx();
  } else {
    sfxtimer--;
  }
}

}  // namespace nirk
