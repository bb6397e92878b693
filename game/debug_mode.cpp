// SPDX-License-Identifier: GPL-2.0-or-later
// The debug mode: backgrounds, room jumps, endless energy and instant death on keys.
#include "debug_mode.h"

#include "command_line.h"
#include "game_state.h"
#include "levels.h"
#include "player.h"
#include "primitives.h"

namespace nirk {

namespace {

// The screen is let go while waiting, or the display's input thread could not run.
void wait_for_release(int scancode) {
  free_screen();
  while (key[scancode]) {
    getkeys();
    vsync_wait();
  }
  hold_screen();
}

// Puts the figure, standing still, on the free place nearest to where it is that has plain
// ground right below it and lies off the room's edges; with no such place it stays.
void stand_on_nearest_ground() {
  // Solid pixels of the mask up to each point, so that a 16 x 16 area is tested at once.
  static int solid_before[201][321];
  for (int py = 0; py < 200; py++)
    for (int px = 0; px < 320; px++)
      solid_before[py + 1][px + 1] = (getpix(vrammask, px, py) != 0) + solid_before[py][px + 1] +
                                     solid_before[py + 1][px] - solid_before[py][px];
  auto free = [](int px, int py) {
    return solid_before[py + 16][px + 16] - solid_before[py][px + 16] - solid_before[py + 16][px] +
               solid_before[py][px] == 0;
  };
  auto ground_below = [](int px, int py) {
    for (int i = 0; i < 16; i++) {
      const int p = getpix(vrammask, px + i, py + 16);
      if (p != 0 && (p < 32 || p > 38)) return true;
    }
    return false;
  };
  long best = -1;
  int best_x = x, best_y = y;
  for (int py = 1; py <= 183; py++)
    for (int px = 1; px <= 303; px++) {
      const long d = long(px - x) * (px - x) + long(py - y) * (py - y);
      if ((best < 0 || d < best) && free(px, py) && ground_below(px, py)) {
        best = d;
        best_x = px;
        best_y = py;
      }
    }
  x = best_x;
  y = best_y;
  skok = false;
  ssmer = 0;
  get(poz);
  bput(fig, 1);
}

void move_room(int scancode, int dx, int dy) {
  if (!key[scancode]) return;
  lx = static_cast<signed char>(lx + dx);
  ly = static_cast<signed char>(ly + dy);
  loadlev();
  stand_on_nearest_ground();
  wait_for_release(scancode);
}

}  // namespace

void debug_loop() {
  if (keyboard_extras_off()) return;
  if ((key[KEY_D] && key[KEY_B] && key[KEY_G]) || key[KEY_F12]) DDBBGG = true;
  if (!DDBBGG) return;

  BITMAP *const backgrounds[6] = {p1, p2, p3, p4, p5, p6};
  for (int i = 0; i < 6; i++)
    if (key[KEY_1 + i]) blt(backgrounds[i], pz, 0, 0, 0, 0, 320, 200);

  move_room(KEY_I, -1, 0);
  move_room(KEY_P, 1, 0);
  move_room(KEY_Q, 0, -1);
  move_room(KEY_Z, 0, 1);

  if (energy != 0) energy = 319;
  if (key[KEY_K]) energy = 0;
}

}  // namespace nirk
