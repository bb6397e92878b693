// SPDX-License-Identifier: GPL-2.0-or-later
// Composing one frame off screen and showing it.
#pragma once

namespace nirk {

// Background, room layer, beasts and shot, status panel into `vram2`, then to the screen.
void zobraz();

}  // namespace nirk
