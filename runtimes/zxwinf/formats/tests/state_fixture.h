// SPDX-License-Identifier: GPL-2.0-or-later
// A state for the format tests: every register distinct, RAM full of runs, ED bytes and noise.
#pragma once

#include "formats/zx_state.h"

inline Zx_state sample_state() {
  Zx_state s;
  s.af = 0x1234;
  s.bc = 0x2345;
  s.de = 0x3456;
  s.hl = 0x4567;
  s.af2 = 0x5678;
  s.bc2 = 0x6789;
  s.de2 = 0x789A;
  s.hl2 = 0x89AB;
  s.ix = 0x9ABC;
  s.iy = 0xABCD;
  s.sp = 0xBCDE;
  s.pc = 0xCDEF;
  s.i = 0x3F;
  s.r = 0xA5;  // bit 7 set: .z80 keeps it apart
  s.iff1 = 1;
  s.iff2 = 0;
  s.im = 2;
  s.border = 5;
  uint32_t noise = 12345;
  for (std::size_t k = 0; k < s.ram.size(); ++k) {
    noise = noise * 1103515245 + 12345;
    const std::size_t block = k / 256;
    s.ram[k] = block % 4 == 0   ? 0x00                                           // long runs
               : block % 4 == 1 ? static_cast<uint8_t>(k % 3 == 0 ? 0xED : k)  // single and double EDs
               : block % 4 == 2 ? 0xED                                           // a run of EDs
                                : static_cast<uint8_t>(noise >> 24);
  }
  return s;
}
