// SPDX-License-Identifier: GPL-2.0-or-later
// The item colours 32 to 38 fading from black to full brightness every 64 frames.
#pragma once

namespace nirk {

// Advances `rolpal` and sets the seven item colours for the new level.
void cycle_colours();

}  // namespace nirk
