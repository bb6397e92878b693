// SPDX-License-Identifier: GPL-2.0-or-later
// ".szx" reading and writing; RAM pages go through zlib.
#include "szx_format.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {
// Turns a state into a .szx file and back. After an 8-byte header come blocks, each with a
// four-letter id, a 32-bit little-endian length and a body. The reader takes the blocks in
// whatever order they come, notes which it has seen, and checks at the end that none it needs is
// lacking. Errors travel up as text, the empty string meaning success. The state is filled block
// by block, so a refused file can leave it partly changed.
constexpr std::size_t header_size = 8;
constexpr std::size_t page_size = 0x4000;
constexpr std::size_t z80r_size = 37;
constexpr std::size_t spcr_size = 8;
constexpr uint16_t page_compressed = 1;

// The top byte is made unsigned before its shift, because 0x80 or more moved up 24 places does not
// fit a signed int.
uint32_t dword_at(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void put_dword(Bytes &out, uint32_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// RAM pages of a 48K machine: 5 at 0x4000, 2 at 0x8000, 0 at 0xC000.
int ram_offset_of_page(int page) {
  // The offsets count from the start of `ram`, which is address 0x4000; -1 makes read_page refuse
  // the page.
  switch (page) {
    case 5: return 0x0000;
    case 2: return 0x4000;
    case 0: return 0x8000;
    default: return -1;
  }
}

std::string machine_of(int id) {
  if (id == 1) return {};
  if (id == 0) return "is a 16K .szx snapshot; zxrun runs 48K ones";
  const bool is128 = (id >= 2 && id <= 7) || id == 10 || id == 13 || id == 14 || id == 16;
  return std::string(is128 ? "is a 128K .szx snapshot" : "is a .szx snapshot of another machine") + " (machine " +
         std::to_string(id) + "); zxrun runs 48K ones";
}

void read_registers(const uint8_t *b, Zx_state &state) {
  // The pointers stand in the order of the words in the block, so SP, at index 10, comes from
  // bytes 20 and 21.
  uint16_t *words[] = {&state.af, &state.bc, &state.de, &state.hl, &state.af2, &state.bc2,
                       &state.de2, &state.hl2, &state.ix, &state.iy, &state.sp, &state.pc};
  for (int k = 0; k < 12; ++k) *words[k] = word_at(b + 2 * k);
  state.i = b[24];
  state.r = b[25];
  state.iff1 = b[26] ? 1 : 0;
  state.iff2 = b[27] ? 1 : 0;
  state.im = b[28];
}

std::string read_page(const uint8_t *b, std::size_t size, bool seen[3], Zx_state &state) {
  // Two bytes of flags and the page number come before the data; without them nothing below could
  // be read.
  if (size < 3) return "has a RAM page block of " + std::to_string(size) + " bytes";
  const uint16_t flags = word_at(b);
  const int page = b[2];
  const int offset = ram_offset_of_page(page);
  if (offset < 0) return "has RAM page " + std::to_string(page) + ", which a 48K Spectrum does not have";
  // The offset gives the slot: page 5 is 0, page 2 is 1, page 0 is 2. The "520" in szx_read relies
  // on this order.
  bool &once = seen[offset / page_size];
  if (once) return "holds RAM page " + std::to_string(page) + " twice";
  once = true;
  const uint8_t *data = b + 3;
  const std::size_t stored = size - 3;
  uint8_t *target = state.ram.data() + offset;
  if (!(flags & page_compressed)) {
    if (stored != page_size)
      return "has an uncompressed RAM page " + std::to_string(page) + " of " + std::to_string(stored) + " bytes";
    std::copy_n(data, page_size, target);
    return {};
  }
  // On entry this is the room in `target`, so zlib stops at the page's end; on return it is the
  // number of bytes made. The input count comes back too, which lets bytes left over after the
  // stream be refused.
  uLongf out_size = page_size;
  uLong in_size = stored;
  if (uncompress2(target, &out_size, data, &in_size) != Z_OK || out_size != page_size || in_size != stored)
    return "has a damaged compressed RAM page " + std::to_string(page);
  return {};
}

void put_block(Bytes &out, const char *id, const Bytes &body) {
  // `id` must have four characters; the length written counts the body alone.
  out.insert(out.end(), id, id + 4);
  put_dword(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
}
}  // namespace

bool is_szx(const Bytes &file) { return file.size() >= 4 && std::memcmp(file.data(), "ZXST", 4) == 0; }

std::string szx_read(const Bytes &file, Zx_state &state) {
  if (!is_szx(file)) return "is no .szx: it does not start with ZXST";
  // is_szx vouches for four bytes only, and the version and machine bytes lie beyond them.
  if (file.size() < header_size) return "is cut short in its .szx header";
  // Just the major number counts; the minor one in byte 5 is not looked at.
  if (file[4] != 1) return "is a .szx of version " + std::to_string(file[4]) + ", which zxrun does not read";
  if (std::string other = machine_of(file[6]); !other.empty()) return other;
  bool registers = false, machine = false, pages[3] = {false, false, false};
  std::size_t at = header_size;
  while (at < file.size()) {
    if (file.size() - at < 8) return "is cut short in a block header";
    const uint8_t *id = &file[at];
    const uint32_t size = dword_at(&file[at + 4]);
    at += 8;
    // Compared with what is left, not added to `at`, so that a huge length cannot wrap round.
    if (size > file.size() - at) return "is cut short in its " + std::string(id, id + 4) + " block";
    const uint8_t *body = &file[at];
    if (std::memcmp(id, "Z80R", 4) == 0) {
      if (size != z80r_size) return "has a Z80R block of " + std::to_string(size) + " bytes";
      if (registers) return "holds two Z80R blocks";
      read_registers(body, state);
      if (state.im > 2) return "is no .szx: its interrupt mode is " + std::to_string(state.im);
      registers = true;
    } else if (std::memcmp(id, "SPCR", 4) == 0) {
      if (size != spcr_size) return "has a SPCR block of " + std::to_string(size) + " bytes";
      if (machine) return "holds two SPCR blocks";
      state.border = body[0] & 7;
      machine = true;
    } else if (std::memcmp(id, "RAMP", 4) == 0) {
      if (std::string error = read_page(body, size, pages, state); !error.empty()) return error;
    }
    // Blocks with an id not handled above come here unread and are stepped over by their length.
    at += size;
  }
  if (!registers) return "lacks its Z80R block";
  if (!machine) return "lacks its SPCR block";
  for (int k = 0; k < 3; ++k)
    if (!pages[k]) return std::string("lacks RAM page ") + "520"[k];
  return {};
}

Bytes szx_write(const Zx_state &state, bool compressed) {
  // The 1 in byte 6 is the machine number that machine_of accepts.
  Bytes out = {'Z', 'X', 'S', 'T', 1, 4, 1, 0};
  Bytes body;
  for (uint16_t w : {state.af, state.bc, state.de, state.hl, state.af2, state.bc2, state.de2, state.hl2, state.ix,
                     state.iy, state.sp, state.pc})
    put_word(body, w);
  body.insert(body.end(), {state.i, state.r, state.iff1, state.iff2, state.im});
  // The registers fill 29 bytes, 24 of words and 5 single; zeros make up the rest of the 37.
  body.resize(z80r_size, 0);
  put_block(out, "Z80R", body);
  body.assign(spcr_size, 0);
  body[0] = state.border & 7;
  put_block(out, "SPCR", body);
  for (const int page : {5, 2, 0}) {
    const uint8_t *data = state.ram.data() + ram_offset_of_page(page);
    body.assign(3, 0);
    body[0] = compressed ? page_compressed : 0;
    body[2] = static_cast<uint8_t>(page);
    if (compressed) {
      // The body first gets zlib's worst-case size, then is trimmed to the length compress2
      // reports.
      uLongf size = compressBound(page_size);
      body.resize(3 + size);
      compress2(body.data() + 3, &size, data, page_size, Z_BEST_COMPRESSION);
      body.resize(3 + size);
    } else {
      body.insert(body.end(), data, data + page_size);
    }
    put_block(out, "RAMP", body);
  }
  return out;
}
