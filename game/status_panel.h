// SPDX-License-Identifier: GPL-2.0-or-later
// The status panel under the room: energy bar and the four item slots.
#pragma once

namespace nirk {

// Draws the panel into rows 200-239 of `vram2`.
void initstatus();

}  // namespace nirk
