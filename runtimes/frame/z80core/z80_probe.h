// Test access to core state that the public registers do not show:
// MEMPTR (the hidden WZ register) and the HALT state.
#pragma once

#include <cstdint>

namespace z80_probe {
uint16_t memptr();
void set_memptr(uint16_t value);
bool halted();
void set_halted(bool value);
}  // namespace z80_probe
