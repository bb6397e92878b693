// SPDX-License-Identifier: GPL-2.0-or-later
// The player's figure: controls, walking, jumping, falling, the shot, and item pickup.
#include "player.h"

#include "ambient.h"
#include "game_state.h"
#include "input_state.h"
#include "primitives.h"
#include "resources.h"
#include "sound.h"

namespace nirk {

namespace {

// Removes item value v from the mask and the room, with one frame of flash colour.
void take_item(BITMAP *mask, int v, int r, int g, int b) {
  keysound();
  br.r = static_cast<unsigned char>(r);
  br.g = static_cast<unsigned char>(g);
  br.b = static_cast<unsigned char>(b);
  set_color(0, &br);
  for (int i = 0; i < 16; i++)
    for (int j = 0; j < 16; j++)
      if (getpix(mask, i, j) == v) putpix(mask, i, j, 0);
  for (int py = 0; py < 200; py++)
    for (int px = 0; px < 320; px++)
      if (getpix(vrammask, px, py) == v) {
        putpix(vrammask, px, py, 0);
        putpix(vram, px, py, 0);
      }
  synchr();
  br.r = br.g = br.b = 0;
  set_color(0, &br);
}

void read_controls() {
  nahoru = input.up;
  dolu = input.down;
  vlevo = input.left;
  vpravo = input.right;
}

void fire_and_fly() {
  if (input.fire && canfire) {
    play_sfx(sfx_shot);
    canfire = false;
    fx = x;
    fy = y;
    fsx = fsy = 0;
    if (nahoru) fsy = -fkrok;
    if (dolu) fsy = fkrok;
    if (vlevo) fsx = -fkrok;
    if (vpravo) fsx = fkrok;
    if (fsx == 0 && fsy == 0) fsy = fkrok;
  }
  if (!canfire) {
    fx += fsx;
    fy += fsy;
    fbit = fbit == 3 ? 0 : fbit + 1;
    if (fx < 0 || fx > 319 || fy < 0 || fy > 183) canfire = true;
  }
}

void rise() {
  if (y > 0) {
    bput(poz, 0);
    y--;
    vyskocil--;
    get(poz);
    if (kill(pozmask)) {
      // Head against the ceiling: step back from the sideways push, unless a wall stands
      // there (the push did not happen this frame, so the step back is tested on its own).
      y++;
      x -= ssmer;
      get(poz);
      if (x < 0 || x > 304 || kill(pozmask)) {
        x += ssmer;
        get(poz);
      }
      bput(fig, 1);
      skok = false;
    } else {
      x += ssmer;
      get(poz);
      if (x < 0 || x > 304 || kill(pozmask)) {
        x -= ssmer;
        get(poz);
      }
      bput(fig, 1);
    }
  } else {
    skok = false;
  }
}

// Returns true when the figure stands (solid below or at the bottom edge).
bool fall() {
  if (y > 183) {
    ssmer = 0;
    return true;
  }
  bput(poz, 0);
  y++;
  x += ssmer;
  if (x < 0 || x > 304) x -= ssmer;
  get(poz);
  if (kill(pozmask)) {
    x -= ssmer;
    // A wall that stops the drift is no ground: the figure stands only on something below it.
    bool stands = ssmer == 0 || blocked_drift_is_ground;
    if (!stands) {
      get(poz);
      stands = kill(pozmask);
    }
    if (stands) {
      y--;
      get(poz);
      bput(fig, 1);
      ssmer = 0;
      return true;
    }
  }
  bput(fig, 1);
  return false;
}

void walk(int step) {
  bput(poz, 0);
  x += step;
  get(poz);
  if (kill(pozmask)) {
    x -= step;
    get(poz);
  }
  bput(fig, 1);
}

void stand() {
  if (nahoru) {
    skok = true;
    vyskocil = 41;
    preskocil = 73;
    ssmer = 0;
    if (vlevo) ssmer = -1;
    if (vpravo) ssmer = 1;
    return;
  }
  if (vlevo && x > 0) walk(-1);
  if (vpravo && x <= 303) walk(1);
}

}  // namespace

bool blocked_drift_is_ground = false;

void next() {
  if (pw == 0) {
    poloha = static_cast<signed char>(poloha == 2 ? 0 : poloha + 1);
    blt(m, fig, 128 + 16 * poloha, 32, 0, 0, 16, 16);
  }
  pw = static_cast<signed char>(pw == 3 ? 0 : pw + 1);
}

void get(BITMAP *image) {
  blt(vram, image, x, y, 0, 0, 16, 16);
  blt(vrammask, pozmask, x, y, 0, 0, 16, 16);
}

void bput(BITMAP *image, int flag) {
  if (flag == 1) next();
  blt(image, vram, 0, 0, x, y, 16, 16);
}

bool kill(BITMAP *mask) {
  bool result = false;
  for (int i = 0; i < 16; i++)
    for (int j = 0; j < 16; j++) {
      // Only an item pixel can change under the tests; others decide at once.
      const int p = mask->line[j][i];
      if (p == 0) continue;
      if (p < 32 || p > 38) {
        result = true;
        continue;
      }
      if (getpix(mask, i, j) == 32) {
        klic = true;
        take_item(mask, 32, 0, 63, 0);
      }
      if (getpix(mask, i, j) == 33 && klic) {
        zamek = true;
        take_item(mask, 33, 0, 63, 0);
      }
      if (getpix(mask, i, j) == 34) {
        zbran = true;
        take_item(mask, 34, 63, 0, 0);
      }
      if (getpix(mask, i, j) == 35) {
        klic2 = true;
        take_item(mask, 35, 0, 0, 63);
      }
      if (getpix(mask, i, j) == 36 && klic2) {
        zamek2 = true;
        take_item(mask, 36, 0, 0, 63);
      }
      if (getpix(mask, i, j) == 37) {
        klic3 = true;
        take_item(mask, 37, 0, 63, 63);
      }
      if (getpix(mask, i, j) == 38 && klic3) {
        zamek3 = true;
        take_item(mask, 38, 0, 63, 63);
      }
      if (getpix(mask, i, j) != 0) result = true;
    }
  return result;
}

void player_step() {
  read_controls();
  fire_and_fly();
  if (preskocil > 0)
    preskocil--;
  else
    ssmer = 0;
  if (vyskocil == 0) skok = false;
  if (skok) {
    rise();
    return;
  }
  if (fall()) stand();
}

}  // namespace nirk
