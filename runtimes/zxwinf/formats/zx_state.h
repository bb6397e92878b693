// SPDX-License-Identifier: GPL-2.0-or-later
// A 48K Spectrum's state as snapshot files carry it: the processor's registers, the border and
// the 48 KB of RAM from 0x4000. The snapshot readers fill it and the writers take it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t zx_ram_size = 0xC000;

struct Zx_state {
  uint16_t af = 0, bc = 0, de = 0, hl = 0;
  uint16_t af2 = 0, bc2 = 0, de2 = 0, hl2 = 0;
  uint16_t ix = 0, iy = 0, sp = 0, pc = 0;
  uint8_t i = 0, r = 0;
  uint8_t iff1 = 0, iff2 = 0, im = 0;
  uint8_t border = 0;                  // 0-7
  std::array<uint8_t, zx_ram_size> ram{};  // memory 0x4000-0xFFFF

  bool operator==(const Zx_state &) const = default;
};

using Bytes = std::vector<uint8_t>;

// Little-endian words as every Spectrum file stores them.
inline uint16_t word_at(const uint8_t *bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
inline void put_word(Bytes &out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
