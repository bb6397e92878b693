// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-pixel enlargement of the windowed picture.
#include "window_scaling.h"

#include <allegro.h>

namespace nirk {

namespace {
BITMAP *window = nullptr;  // the library's screen while the stand-in takes its name
int factor = 1;
}  // namespace

void scaling_start(int scale) {
  if (scale <= 1 || window != nullptr) return;
  BITMAP *picture = create_bitmap(320, 240);
  if (picture == nullptr) return;
  clear_to_color(picture, 0);
  factor = scale;
  window = screen;
  screen = picture;
}

void scaling_present() {
  if (window == nullptr) return;
  stretch_blit(screen, window, 0, 0, 320, 240, 0, 0, 320 * factor, 240 * factor);
}

void scaling_stop() {
  if (window == nullptr) return;
  destroy_bitmap(screen);
  screen = window;
  window = nullptr;
}

}  // namespace nirk
