// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics mode of the windowed build: 320 x 240, enlarged WINDOW_SCALE times (1 to 4) as far
// as the desktop can show it.
#include "primitives.h"
#include "window_scale.h"
#include "window_scaling.h"

namespace nirk {

int initgraph() {
  const int scale = window_scale_fitting(320, 240);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320 * scale, 240 * scale, 0, 0) != 0) return -1;
  scaling_start(scale);
  return 0;
}

}  // namespace nirk
