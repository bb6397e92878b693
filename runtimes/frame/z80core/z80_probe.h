// SPDX-License-Identifier: GPL-2.0-or-later
// Test access to core state that the public registers do not show:
// MEMPTR (the hidden WZ register), the HALT state and whether the last
// instruction changed the flags (which SCF and CCF depend on).
#pragma once

#include <cstdint>

namespace z80_probe {
uint16_t memptr();
void set_memptr(uint16_t value);
bool halted();
void set_halted(bool value);
// Call after setting PC: the instruction before PC changed the flags.
void set_flags_changed_last(bool value);
}  // namespace z80_probe
