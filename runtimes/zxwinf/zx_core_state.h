// SPDX-License-Identifier: GPL-2.0-or-later
// Moving a snapshot's state into the running Z80 core and memory, and taking it out again.
#pragma once

#include "formats/zx_state.h"

// Sets every register of the core from `state` and copies its RAM to `memory` + 0x4000.
// The border is the caller's to set.
void zx_restore_state(const Zx_state &state, uint8_t *memory);

// The core's registers and the RAM of `memory`, with `border`.
Zx_state zx_saved_state(const uint8_t *memory, int border);
