// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics mode set-up for the runtime builds.
#include "screen_mode.h"

#include <allegro.h>

std::string GRF(const Screen_mode &mode) {
  const int card = mode.fullscreen ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
  if (set_gfx_mode(card, mode.width, mode.height, 0, 0) == 0) return {};
  const std::string reason = allegro_error;
  if (mode.fullscreen && set_gfx_mode(GFX_AUTODETECT_WINDOWED, mode.width, mode.height, 0, 0) == 0)
    return {};
  return "cannot open a " + std::to_string(mode.width) + "x" + std::to_string(mode.height) +
         " graphics mode: " + reason;
}
