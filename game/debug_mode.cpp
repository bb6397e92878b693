// The debug mode: backgrounds, room jumps, endless energy and instant death on keys.
#include "debug_mode.h"

#include "command_line.h"
#include "game_state.h"
#include "levels.h"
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

void move_room(int scancode, int dx, int dy) {
  if (!key[scancode]) return;
  lx = static_cast<signed char>(lx + dx);
  ly = static_cast<signed char>(ly + dy);
  loadlev();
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
