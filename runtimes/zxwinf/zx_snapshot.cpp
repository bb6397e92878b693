// SPDX-License-Identifier: GPL-2.0-or-later
// Loading the snapshot: the appended one as a ".SNA", loaded as far as it goes; a named file
// by its kind, ".SNA", ".z80", ".szx" or ".tap", refused with a message when it is none.
#include <algorithm>
#include <cstdio>

#include "formats/sna_format.h"
#include "formats/szx_format.h"
#include "formats/z80_format.h"
#include "formats/zx_format.h"
#include "machine_state.h"
#include "snapshot_source.h"
#include "zx_core_state.h"
#include "zx_machine.h"
#include "zx_tape.h"

namespace {
constexpr int header_size = 27;

// A ".SNA" header's registers and border; PC follows from the stack once RAM is in place.
void set_registers(const uint8_t *h) {
  z80_set_reg(Z80_REG_IR, h[0] << 8 | h[20]);
  z80_set_reg(Z80_REG_HL2, word_at(h + 1));
  z80_set_reg(Z80_REG_DE2, word_at(h + 3));
  z80_set_reg(Z80_REG_BC2, word_at(h + 5));
  z80_set_reg(Z80_REG_AF2, word_at(h + 7));
  z80_set_reg(Z80_REG_HL, word_at(h + 9));
  z80_set_reg(Z80_REG_DE, word_at(h + 11));
  z80_set_reg(Z80_REG_BC, word_at(h + 13));
  z80_set_reg(Z80_REG_IY, word_at(h + 15));
  z80_set_reg(Z80_REG_IX, word_at(h + 17));
  const uint16_t iff = (h[19] & 0x04) ? 1 : 0;
  z80_set_reg(Z80_REG_IFF1, iff);
  z80_set_reg(Z80_REG_IFF2, iff);
  z80_set_reg(Z80_REG_AF, word_at(h + 21));
  z80_set_reg(Z80_REG_IM, h[25]);
  write_out(0xFE, h[26]);
}

void return_from_stack(const uint8_t *h) {
  const uint16_t sp = word_at(h + 23);
  z80_set_reg(Z80_REG_PC, ROM[sp] | ROM[static_cast<uint16_t>(sp + 1)] << 8);
  z80_set_reg(Z80_REG_SP, static_cast<uint16_t>(sp + 2));
}

// The appended ".SNA": the 27-byte header and RAM from 0x4000 up to where the file ends.
std::string load_appended(FILE *file) {
  uint8_t h[header_size];
  const size_t got = std::fread(h, 1, header_size, file);
  if (got < header_size)
    return "snapshot is " + std::to_string(got) + " bytes, shorter than its 27-byte header";
  set_registers(h);
  // A file cut short fills RAM as far as it goes; the rest keeps what it held.
  [[maybe_unused]] const size_t ram = std::fread(ROM + 0x4000, 1, 0x10000 - 0x4000, file);
  return_from_stack(h);
  return {};
}

// The whole named file, or why it is not read.
std::string read_whole(FILE *file, Bytes &bytes) {
  uint8_t buffer[65536];
  while (const size_t got = std::fread(buffer, 1, sizeof buffer, file)) {
    if (bytes.size() + got > zx_largest_file)
      return "is larger than " + std::to_string(zx_largest_file >> 20) + " MB, more than any 48K snapshot or tape";
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  if (std::ferror(file)) return "cannot be read";
  return {};
}

std::string load_state(std::string error, const Zx_state &state) {
  if (!error.empty()) return error;
  zx_restore_state(state, ROM);
  write_out(0xFE, state.border);
  return {};
}

std::string load_named(const std::string &name, FILE *file) {
  Bytes bytes;
  if (std::string error = read_whole(file, bytes); !error.empty()) return error;
  Zx_state state;
  switch (zx_format_of(name, bytes)) {
    case Zx_format::z80: return load_state(z80_read(bytes, state), state);
    case Zx_format::szx: return load_state(szx_read(bytes, state), state);
    case Zx_format::tap: {
      Tape tape;
      if (std::string error = tap_read(bytes, tape); !error.empty()) return error;
      if (std::string error = tape_insert(std::move(tape), ROM, write_out); !error.empty()) return error;
      return tape_run_in(zx_cycles_per_slice, false);
    }
    case Zx_format::sna: break;
  }
  if (bytes.size() != sna_size)
    return "is " + std::to_string(bytes.size()) + " bytes, a .SNA is " + std::to_string(sna_size);
  set_registers(bytes.data());
  std::copy(bytes.begin() + header_size, bytes.end(), ROM + 0x4000);
  return_from_stack(bytes.data());
  return {};
}
}  // namespace

std::string sna_load(const char *name, const char *own_name) {
  oldbord = 77;  // no colour has this value, so the first slice draws the border
  Snapshot_source source = open_snapshot(name, own_name, 'A');
  if (!source.file) return source.error;
  std::string error = source.appended ? load_appended(source.file) : load_named(name, source.file);
  std::fclose(source.file);
  if (!error.empty() && !source.appended) error = std::string(name) + " " + error;
  return error;
}
