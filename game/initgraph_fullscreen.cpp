// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics mode of the fullscreen build; a window when no fullscreen mode can be had.
#include "primitives.h"

namespace nirk {

int initgraph() {
  if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 0, 0) == 0) return 0;
  return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 240, 0, 0);
}

}  // namespace nirk
