// SPDX-License-Identifier: GPL-2.0-or-later
// The status panel under the room: energy bar and the four item slots.
#include "status_panel.h"

#include "game_state.h"
#include "primitives.h"

namespace nirk {

void initstatus() {
  blt(pstav, vram2, 0, 0, 0, 200, energy, 40);
  blt(pstav, vram2, energy, 40, energy, 200, 320 - energy, 40);
  for (int k = 0; k < 4; k++) {
    const int a = 120 + 20 * k;
    rect(vram2, a, 210, a + 17, 227, 15);
    rect(vram2, a + 1, 211, a + 16, 226, 8);
    rect(vram2, a - 1, 209, a + 18, 228, 8);
  }
  if (klic) mblt(m, vram2, 128, 80, 121, 211, 16, 16);
  if (klic2) mblt(m, vram2, 176, 80, 141, 211, 16, 16);
  if (klic3) mblt(m, vram2, 208, 80, 161, 211, 16, 16);
  if (zbran) mblt(m, vram2, 160, 80, 181, 211, 16, 16);
}

}  // namespace nirk
