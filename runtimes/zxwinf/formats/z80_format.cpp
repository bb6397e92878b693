// SPDX-License-Identifier: GPL-2.0-or-later
// ".z80" reading and writing. A compressed run is ED ED n b (n copies of b); a single ED is
// taken literally, and the byte after it never starts a run.
#include "z80_format.h"

#include <algorithm>
#include <optional>

namespace {
// Converts between ".z80" bytes and a Zx_state. Reading takes the 30-byte header first, then
// either one 48 KB block or, when the header's PC is 0, a second header and a list of pages;
// writing goes the same way in reverse. Expanding and compressing must agree on the run coding,
// and both directions share one table from page number to RAM offset. Reading stores values as it
// goes, so after an error message `state` may be partly overwritten.
constexpr std::size_t v1_header = 30;
constexpr std::size_t page_size = 0x4000;

// Expands `size` bytes at `in` into exactly `out_size` bytes; version 1 data ends at the first
// byte past the 48 KB, the others must end exactly there.
std::optional<std::string> expand(const uint8_t *in, std::size_t size, uint8_t *out, std::size_t out_size,
                                  std::size_t &used, bool stop_when_full) {
  std::size_t at = 0, filled = 0;
  // With `stop_when_full` the loop leaves whatever follows the memory unread, and `used` tells the
  // caller where that begins. Without it, leftover input reaches one of the two overflow errors
  // below.
  while (at < size && !(stop_when_full && filled == out_size)) {
    if (in[at] == 0xED && at + 1 < size && in[at + 1] == 0xED) {
      if (at + 4 > size) return "ends inside a compressed run";
      const std::size_t count = in[at + 2];
      if (count == 0) return "has a compressed run of no bytes";
      // Checked before the fill, so a run never writes beyond `out`: with 0x3FFE bytes filled of
      // 0x4000, a count of 3 is refused.
      if (filled + count > out_size) return "has a compressed run past the end of its memory";
      std::fill(out + filled, out + filled + count, in[at + 3]);
      filled += count;
      at += 4;
    } else {
      if (filled == out_size) return "holds more memory bytes than a page has";
      out[filled++] = in[at++];
    }
  }
  if (filled != out_size) return "is cut short in its memory";
  used = at;
  return std::nullopt;
}

// Appends to `out` without clearing it, so headers already there stay. For example ED 00 00 00 00
// 00 00 becomes ED 00 ED ED 05 00: the first zero is literal, the other five form a run.
void compress(const uint8_t *data, std::size_t size, Bytes &out) {
  std::size_t i = 0;
  while (i < size) {
    const uint8_t b = data[i];
    std::size_t run = 1;
    while (i + run < size && data[i + run] == b && run < 255) ++run;
    // A coded run takes four bytes, so it pays only from five equal bytes on. Two EDs must be
    // coded whatever the cost, because written plainly they would read back as the start of a run.
    if (run >= 5 || (b == 0xED && run >= 2)) {
      out.insert(out.end(), {0xED, 0xED, static_cast<uint8_t>(run), b});
      i += run;
    } else {
      out.push_back(b);
      ++i;
      // The byte after a single ED is written as it is, so that it cannot form ED ED.
      if (b == 0xED && i < size) out.push_back(data[i++]);
    }
  }
}

// Memory pages of a 48K machine in a version 2 or 3 file: page 8 at 0x4000, 4 at 0x8000, 5 at 0xC000.
int ram_offset_of_page(int page) {
  switch (page) {
    case 8: return 0x0000;
    case 4: return 0x4000;
    case 5: return 0x8000;
    // Lets the reader tell pages without a place in the 48 KB apart from offset 0, which is page
    // 8.
    default: return -1;
  }
}

std::string machine_of(bool version3, int mode) {
  // Mode 3 depends on the version: a 48K machine in version 3, a 128K one in version 2.
  const bool is48 = mode == 0 || mode == 1 || (version3 && mode == 3);
  if (is48) return {};
  const bool is128 = version3 ? (mode >= 4 && mode <= 10) || mode == 12 || mode == 13 : mode == 3 || mode == 4;
  if (is128) return "is a 128K .z80 snapshot (hardware mode " + std::to_string(mode) + "); zxrun runs 48K ones";
  return "is a .z80 snapshot of another machine (hardware mode " + std::to_string(mode) + "); zxrun runs 48K ones";
}

std::string read_pages(const Bytes &file, std::size_t at, bool version3, Zx_state &state) {
  bool seen[3] = {false, false, false};
  while (at < file.size()) {
    if (at + 3 > file.size()) return "is cut short in a memory page header";
    const std::size_t length = word_at(&file[at]);
    const int page = file[at + 2];
    at += 3;
    const int offset = ram_offset_of_page(page);
    // Pages 0-2 hold ROM images, which the machine brings itself.
    if (offset < 0 && page > 2)
      return "has memory page " + std::to_string(page) + ", which a 48K Spectrum does not have";
    const bool raw = length == 0xFFFF;
    if (raw && !version3) return "has an uncompressed memory page, which only version 3 allows";
    const std::size_t stored = raw ? page_size : length;
    if (stored > file.size() - at) return "is cut short in memory page " + std::to_string(page);
    if (offset >= 0) {
      // Offsets 0, 0x4000 and 0x8000 give slots 0, 1 and 2, for pages 8, 4 and 5; the "845" lookup
      // below relies on this order.
      bool &once = seen[offset / page_size];
      if (once) return "holds memory page " + std::to_string(page) + " twice";
      once = true;
      uint8_t *target = state.ram.data() + offset;
      if (raw) {
        std::copy_n(file.begin() + static_cast<long>(at), page_size, target);
      } else {
        std::size_t used = 0;
        if (auto error = expand(&file[at], stored, target, page_size, used, false))
          return *error + " page " + std::to_string(page);
      }
    }
    at += stored;
  }
  for (int k = 0; k < 3; ++k)
    if (!seen[k]) return std::string("lacks memory page ") + "845"[k];
  return {};
}
}  // namespace

std::string z80_read(const Bytes &file, Zx_state &state) {
  if (file.size() < v1_header) return "is " + std::to_string(file.size()) + " bytes, shorter than a .z80 header";
  const uint8_t *h = file.data();
  // A flag byte of 0xFF counts as 1: bit 7 of R set, border 0, memory not compressed.
  uint8_t flags = h[12] == 0xFF ? 1 : h[12];
  if ((h[29] & 3) == 3) return "is no .z80: its interrupt mode is 3";
  state.af = static_cast<uint16_t>(h[0] << 8 | h[1]);
  state.bc = word_at(h + 2);
  state.hl = word_at(h + 4);
  state.pc = word_at(h + 6);
  state.sp = word_at(h + 8);
  state.i = h[10];
  // R is split: its low seven bits are in byte 11 and its top bit is bit 0 of the flags. Byte 11
  // of 0x25 with that flag set gives 0xA5.
  state.r = static_cast<uint8_t>((h[11] & 0x7F) | (flags & 1) << 7);
  state.border = (flags >> 1) & 7;
  state.de = word_at(h + 13);
  state.bc2 = word_at(h + 15);
  state.de2 = word_at(h + 17);
  state.hl2 = word_at(h + 19);
  state.af2 = static_cast<uint16_t>(h[21] << 8 | h[22]);
  state.iy = word_at(h + 23);
  state.ix = word_at(h + 25);
  state.iff1 = h[27] ? 1 : 0;
  state.iff2 = h[28] ? 1 : 0;
  state.im = h[29] & 3;

  if (state.pc != 0) {  // version 1
    const uint8_t *data = h + v1_header;
    const std::size_t size = file.size() - v1_header;
    if (!(flags & 0x20)) {
      if (size != zx_ram_size)
        return "is " + std::to_string(file.size()) + " bytes, an uncompressed version 1 .z80 is " +
               std::to_string(v1_header + zx_ram_size);
      std::copy_n(data, zx_ram_size, state.ram.begin());
      return {};
    }
    // Expansion has to stop once the RAM is full, as the end marker contains ED ED 00, which would
    // otherwise be refused as a run of no bytes.
    std::size_t used = 0;
    if (auto error = expand(data, size, state.ram.data(), zx_ram_size, used, true)) return *error;
    static constexpr uint8_t end_marker[4] = {0x00, 0xED, 0xED, 0x00};
    if (size - used != 4 || !std::equal(end_marker, end_marker + 4, data + used))
      return "does not end with the end marker of its compressed memory";
    return {};
  }

  if (file.size() < v1_header + 2) return "is cut short in its second header";
  const std::size_t extra = word_at(h + 30);
  if (extra != 23 && extra != 54 && extra != 55)
    return "is no .z80: its second header is " + std::to_string(extra) + " bytes";
  if (file.size() < v1_header + 2 + extra) return "is cut short in its second header";
  const bool version3 = extra != 23;
  state.pc = word_at(h + 32);
  // Tested before the pages, so that another machine's file is reported by its hardware mode and
  // not by a page number a 48K lacks.
  if (std::string other = machine_of(version3, h[34]); !other.empty()) return other;
  return read_pages(file, v1_header + 2 + extra, version3, state);
}

Bytes z80_write(const Zx_state &state, int version, bool compressed) {
  // This must come before the next line, so that a state moved to version 2 is also compressed.
  if (state.pc == 0 && version == 1) version = 2;
  if (version == 2) compressed = true;
  Bytes out;
  out.push_back(static_cast<uint8_t>(state.af >> 8));
  out.push_back(static_cast<uint8_t>(state.af));
  put_word(out, state.bc);
  put_word(out, state.hl);
  put_word(out, version == 1 ? state.pc : 0);
  put_word(out, state.sp);
  out.push_back(state.i);
  out.push_back(state.r & 0x7F);
  // Bit 0 is the top bit of R, bits 1-3 the border and bit 5 the version 1 compression. R 0xA5 and
  // border 5 in a compressed version 1 file give 0x2B.
  out.push_back(static_cast<uint8_t>((state.r >> 7) | (state.border & 7) << 1 | (version == 1 && compressed ? 0x20 : 0)));
  put_word(out, state.de);
  put_word(out, state.bc2);
  put_word(out, state.de2);
  put_word(out, state.hl2);
  out.push_back(static_cast<uint8_t>(state.af2 >> 8));
  out.push_back(static_cast<uint8_t>(state.af2));
  put_word(out, state.iy);
  put_word(out, state.ix);
  out.push_back(state.iff1);
  out.push_back(state.iff2);
  out.push_back(state.im & 3);
  if (version == 1) {
    if (!compressed) {
      out.insert(out.end(), state.ram.begin(), state.ram.end());
      return out;
    }
    compress(state.ram.data(), zx_ram_size, out);
    // The leading 00 keeps a lone ED at the end of the RAM from pairing with the marker's own ED.
    out.insert(out.end(), {0x00, 0xED, 0xED, 0x00});
    return out;
  }
  const std::size_t extra = version == 2 ? 23 : 54;
  put_word(out, static_cast<uint16_t>(extra));
  put_word(out, state.pc);
  // The length counts the PC just written, hence the 2 taken off.
  out.resize(out.size() + extra - 2, 0);  // hardware mode 0 (48K) and the rest unused
  for (const int page : {8, 4, 5}) {
    const uint8_t *data = state.ram.data() + ram_offset_of_page(page);
    // Kept as an index because `out` may reallocate while the page is appended; the three header
    // bytes are filled in once the length is known.
    const std::size_t header_at = out.size();
    out.resize(out.size() + 3);
    if (compressed) {
      compress(data, page_size, out);
      // Always fits the word and stays clear of 0xFFFF: even the worst page, ED pairs split by
      // single bytes, grows only from 3 bytes to 5, about 27,300 in all.
      const std::size_t length = out.size() - header_at - 3;
      out[header_at] = static_cast<uint8_t>(length);
      out[header_at + 1] = static_cast<uint8_t>(length >> 8);
    } else {
      out.insert(out.end(), data, data + page_size);
      out[header_at] = out[header_at + 1] = 0xFF;
    }
    out[header_at + 2] = static_cast<uint8_t>(page);
  }
  return out;
}
