// SPDX-License-Identifier: GPL-2.0-or-later
// PMD-85 screen: 256 lines of 48 bytes, six pixels a byte in two intensities, with blinking.
#include <allegro.h>

#include <array>
#include <cstring>

#include "machine_state.h"
#include "pmd_machine.h"

void setpalette() {
  RGB background = {0, 0, 0, 0};
  RGB full = {63, 63, 63, 0};
  RGB reduced = {47, 47, 47, 0};
  set_color(0, &background);
  set_color(2, &full);
  set_color(1, &reduced);
}

namespace {
using Six_pixels = std::array<uint8_t, 6>;

// The six colour indexes a video byte shows, bit 0 leftmost; bit 7 (blink) is left to Drawline.
constexpr std::array<Six_pixels, 256> make_byte_pixels() {
  std::array<Six_pixels, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const uint8_t colour = (b & 0x40) ? 2 : 1;
    for (int bit = 0; bit < 6; ++bit) table[b][bit] = (b >> bit) & 1 ? colour : 0;
  }
  return table;
}

constexpr std::array<Six_pixels, 256> byte_pixels = make_byte_pixels();
}  // namespace

void Drawline(int line, int blink) {
  uint8_t *target = bmp->line[line];
  const uint8_t *bytes = ROM + 0xC000 + 64 * line;
  for (int x = 0; x < 48; ++x, target += 6) {
    const uint8_t b = bytes[x];
    std::memcpy(target, byte_pixels[(b & 0x80) && !blink ? 0 : b].data(), 6);
  }
}

void pmd_draw_lines(int blink) {
  for (int line = 0; line < 256; ++line) Drawline(line, blink);
}
