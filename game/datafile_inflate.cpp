// SPDX-License-Identifier: GPL-2.0-or-later
// The stream is groups of one flag byte and eight items, lowest flag bit first: a set bit
// is a literal byte, a clear bit a two-byte reference (12-bit ring position, 4-bit length - 3)
// into a ring of 4096 bytes that starts zeroed with its write position at 4096 - 18.
#include "datafile_inflate.h"

#include <array>

namespace nirk {

std::optional<std::vector<unsigned char>> inflate_chunk(const unsigned char *data, size_t size, size_t expected) {
  constexpr size_t ring_size = 4096, longest = 18, shortest = 3;
  std::array<unsigned char, ring_size> ring{};
  size_t r = ring_size - longest;
  std::vector<unsigned char> out;
  out.reserve(expected);
  size_t at = 0;
  unsigned flags = 0;
  while (out.size() < expected) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (at == size) break;
      flags = data[at++] | 0xFF00u;
    }
    if (flags & 1) {
      if (at == size) break;
      const unsigned char c = data[at++];
      ring[r++] = c;
      r &= ring_size - 1;
      out.push_back(c);
    } else {
      if (size - at < 2) break;
      const size_t from = data[at] | (size_t(data[at + 1] & 0xF0) << 4);
      const size_t length = (data[at + 1] & 0x0F) + shortest;
      at += 2;
      for (size_t k = 0; k < length; k++) {
        if (out.size() == expected) return std::nullopt;  // the stream says more than the head
        const unsigned char c = ring[(from + k) & (ring_size - 1)];
        ring[r++] = c;
        r &= ring_size - 1;
        out.push_back(c);
      }
    }
  }
  if (out.size() != expected || at != size) return std::nullopt;
  return out;
}

}  // namespace nirk
