// SPDX-License-Identifier: GPL-2.0-or-later
// Composing one frame off screen and showing it.
#include "zobraz.h"

#include "beasts.h"
#include "game_state.h"
#include "primitives.h"
#include "status_panel.h"

namespace nirk {

void zobraz() {
  blt(pz, vram2, 0, 0, 0, 0, 320, 200);
  mblt(vram, vram2, 0, 0, 0, 0, 320, 200);
  drawbeasts();
  initstatus();
  blt(vram2, screen, 0, 0, 0, 0, 320, 240);
}

}  // namespace nirk
