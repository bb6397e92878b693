// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing, input and pacing primitives over Allegro.
#include "primitives.h"

#include "game_state.h"

namespace nirk {

void (*vsync_wait)() = nullptr;

namespace {
bool screen_held = false;
}

void hold_screen() {
  if (screen_held) return;
  acquire_screen();
  screen_held = true;
}

void free_screen() {
  if (!screen_held) return;
  release_screen();
  screen_held = false;
}

void putpix(BITMAP *bmp, int px, int py, int colour) { putpixel(bmp, px, py, colour); }

int getpix(BITMAP *bmp, int px, int py) { return getpixel(bmp, px, py); }

void blt(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h) {
  blit(src, dst, sx, sy, dx, dy, w, h);
}

void mblt(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h) {
  masked_blit(src, dst, sx, sy, dx, dy, w, h);
}

void cls() {
  rectfill(vram, 0, 0, 319, 199, 0);
  rectfill(vrammask, 0, 0, 319, 199, 0);
  rectfill(screen, 0, 0, 319, 239, 0);
}

void getkeys() {
  keyboard_needs_poll();
  poll_keyboard();
  poll_joystick();
}

void synchr() {
  free_screen();
  getkeys();
  vsync_wait();
  hold_screen();
}

}  // namespace nirk
