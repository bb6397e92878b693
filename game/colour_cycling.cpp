// SPDX-License-Identifier: GPL-2.0-or-later
// The item colours 32 to 38 fading from black to full brightness every 64 frames.
#include "colour_cycling.h"

#include "game_state.h"
#include "palette_preparation.h"

namespace nirk {

void cycle_colours() {
  rolpal = static_cast<unsigned char>(rolpal + 1);
  const unsigned char c = rolpal % 64;
  for (const reserved_colour &rc : reserved_colours) {
    br.r = rc.red ? c : 0;
    br.g = rc.green ? c : 0;
    br.b = rc.blue ? c : 0;
    set_color(rc.index, &br);
  }
}

}  // namespace nirk
