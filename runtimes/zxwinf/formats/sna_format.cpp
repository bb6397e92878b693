// SPDX-License-Identifier: GPL-2.0-or-later
// ".SNA" writing.
#include "sna_format.h"

// Works in three steps: check the stack, store PC in a copy of the state, then write header and
// memory. On refusal `file` keeps its old content.
std::string sna_write(const Zx_state &state, Bytes &file) {
  const uint16_t sp = static_cast<uint16_t>(state.sp - 2);
  // 0xFFFF would leave no address for PC's high byte. SP 0 wraps to 0xFFFE and fits; SP 1 gives
  // 0xFFFF.
  if (sp < 0x4000 || sp == 0xFFFF)
    return "its stack pointer (" + std::to_string(state.sp) + ") leaves no RAM for the return address a .SNA keeps";
  Zx_state pushed = state;
  pushed.ram[sp - 0x4000] = static_cast<uint8_t>(state.pc);
  pushed.ram[sp + 1 - 0x4000] = static_cast<uint8_t>(state.pc >> 8);
  file.clear();
  file.push_back(state.i);
  for (uint16_t w : {state.hl2, state.de2, state.bc2, state.af2, state.hl, state.de, state.bc, state.iy, state.ix})
    put_word(file, w);
  file.push_back(state.iff2 ? 0x04 : 0x00);
  file.push_back(state.r);
  put_word(file, state.af);
  put_word(file, sp);
  file.push_back(state.im);
  file.push_back(state.border & 7);
  file.insert(file.end(), pushed.ram.begin(), pushed.ram.end());
  return {};
}
