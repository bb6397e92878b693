// SPDX-License-Identifier: GPL-2.0-or-later
// The beasts: up to eight sprites that spawn at the room's edges, drift, drain energy and can be shot.
#include "beasts.h"

#include <algorithm>
#include <cstdlib>

#include "game_state.h"
#include "primitives.h"
#include "resources.h"
#include "sound.h"

namespace nirk {

int beax[9], beay[9], beapozx[9], beapozy[9], fmovx[9], fmovy[9], fmv[9];
unsigned char beadestroy[9];
int beasts, bwait;
signed char pw2;

namespace {

int random(int n) { return rand() % n; }

void remove_beast(int slot) {
  for (int s = slot; s < beasts; s++) {
    beax[s] = beax[s + 1];
    beay[s] = beay[s + 1];
    beapozx[s] = beapozx[s + 1];
    beapozy[s] = beapozy[s + 1];
    fmovx[s] = fmovx[s + 1];
    fmovy[s] = fmovy[s + 1];
    fmv[s] = fmv[s + 1];
    beadestroy[s] = beadestroy[s + 1];
  }
  beasts--;
}

}  // namespace

void nobeast() {
  beasts = 0;
  bwait = maxw;
  pw2 = 0;
}

void newbeast() {
  static const int kinds[8] = {0, 1, 2, 3, 5, 6, 7, 8};
  if (beasts == 8) return;
  const int b = ++beasts;
  beadestroy[b] = 0;
  beax[b] = random(304);
  beay[b] = random(184);
  if (rand() % 2 == 1)
    beax[b] = beax[b] > 151 ? 303 : 0;
  else
    beay[b] = beay[b] > 91 ? 183 : 0;
  beapozx[b] = 0;
  beapozy[b] = kinds[random(8)];
  fmovx[b] = 0;
  fmovy[b] = 0;
  fmv[b] = 50;
}

void dobeasts() {
  for (int b = 1; b <= beasts; b++)
    if (beadestroy[b] == 1) {
      play_sfx(sfx_beast);
      remove_beast(b);
      b--;
    }

  if (beasts < 8) {
    pw2++;
    if (pw2 > 3) pw2 = 0;
  }

  if (bwait <= 0) {
    bwait = maxw;
    newbeast();
  } else {
    bwait--;
  }

  for (int b = 1; b <= beasts; b++) {
    if (--fmv[b] < 0) {
      fmv[b] = 50;
      fmovx[b] = random(3) - 1;
      fmovy[b] = random(3) - 1;
    }
    beax[b] = std::clamp(beax[b] + (random(3) - 1) + fmovx[b], 0, 303);
    beay[b] = std::clamp(beay[b] + (random(3) - 1) + fmovy[b], 0, 183);
    if (pw2 == 0) beapozx[b] = (beapozx[b] + 1) % 4;
  }
}

void drawbeasts() {
  for (int b = 1; b <= beasts; b++) {
    mblt(pbe, vram2, 16 * beapozx[b], 16 * beapozy[b], beax[b], beay[b], 16, 16);
    if (std::abs(x - beax[b]) < collision && std::abs(y - beay[b]) < collision && energy >= 1) {
      energy--;
      if (energy % 15 == 0) play_sfx(sfx_hurt);
    }
    if (!canfire && std::abs(fx - beax[b]) < collision && std::abs(fy - beay[b]) < collision) {
      beadestroy[b] = 1;
      canfire = true;
      energy = std::min(energy + 5, 319);
    }
  }
  if (!canfire) mblt(pbe, vram2, 16 * (firepozx + fbit), 16 * firepozy, fx, fy, 16, 16);
}

}  // namespace nirk
