// SPDX-License-Identifier: GPL-2.0-or-later
// Register by register between Zx_state and the core.
#include "zx_core_state.h"

#include <algorithm>

#include "z80.h"

// Copies a machine state between a Zx_state and the Z80 core together with its 64 KB memory array.
// The two functions mirror each other: registers go through z80_set_reg and z80_get_reg, and RAM
// is the 48 KB from 0x4000 up, so the ROM area is neither written nor saved. `memory` must
// therefore point to the start of the address space, not to the RAM.
void zx_restore_state(const Zx_state &s, uint8_t *memory) {
  const std::pair<z80_register, uint16_t> registers[] = {
      {Z80_REG_AF, s.af},   {Z80_REG_BC, s.bc},   {Z80_REG_DE, s.de},     {Z80_REG_HL, s.hl},
      {Z80_REG_AF2, s.af2}, {Z80_REG_BC2, s.bc2}, {Z80_REG_DE2, s.de2},   {Z80_REG_HL2, s.hl2},
      {Z80_REG_IX, s.ix},   {Z80_REG_IY, s.iy},   {Z80_REG_SP, s.sp},     {Z80_REG_PC, s.pc},
      {Z80_REG_IFF1, s.iff1}, {Z80_REG_IFF2, s.iff2}, {Z80_REG_IM, s.im},
      {Z80_REG_IR, static_cast<uint16_t>(s.i << 8 | s.r)}};
  for (const auto &[reg, value] : registers) z80_set_reg(reg, value);
  std::copy(s.ram.begin(), s.ram.end(), memory + 0x4000);
}

Zx_state zx_saved_state(const uint8_t *memory, int border) {
  Zx_state s;
  s.af = z80_get_reg(Z80_REG_AF);
  s.bc = z80_get_reg(Z80_REG_BC);
  s.de = z80_get_reg(Z80_REG_DE);
  s.hl = z80_get_reg(Z80_REG_HL);
  s.af2 = z80_get_reg(Z80_REG_AF2);
  s.bc2 = z80_get_reg(Z80_REG_BC2);
  s.de2 = z80_get_reg(Z80_REG_DE2);
  s.hl2 = z80_get_reg(Z80_REG_HL2);
  s.ix = z80_get_reg(Z80_REG_IX);
  s.iy = z80_get_reg(Z80_REG_IY);
  s.sp = z80_get_reg(Z80_REG_SP);
  s.pc = z80_get_reg(Z80_REG_PC);
  s.iff1 = static_cast<uint8_t>(z80_get_reg(Z80_REG_IFF1));
  s.iff2 = static_cast<uint8_t>(z80_get_reg(Z80_REG_IFF2));
  s.im = static_cast<uint8_t>(z80_get_reg(Z80_REG_IM));
  const uint16_t ir = z80_get_reg(Z80_REG_IR);
  s.i = static_cast<uint8_t>(ir >> 8);
  s.r = static_cast<uint8_t>(ir);
  s.border = static_cast<uint8_t>(border & 7);
  // Copies 0xC000 bytes without a size check, so `ram` must already have that room.
  std::copy(memory + 0x4000, memory + 0x10000, s.ram.begin());
  return s;
}
