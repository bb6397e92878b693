// SPDX-License-Identifier: GPL-2.0-or-later
// Conversion to ".SNA" through the snapshot readers, or, for a tape, through a machine of its
// own on the Z80 core: the ROM, no keys held, the border kept.
#include "zx_convert.h"

#include <algorithm>

#include "formats/sna_format.h"
#include "formats/szx_format.h"
#include "formats/z80_format.h"
#include "formats/zx_format.h"
#include "z80.h"
#include "zx_core_state.h"
#include "zx_tape.h"

// Turns a snapshot or tape file into the bytes of a ".SNA". The file's kind picks a reader that
// fills a Zx_state, and sna_write then encodes that state. A tape has no state to read, so
// load_tape runs the ROM on the Z80 core with the tape inserted and takes the state from the core
// afterwards. Errors travel back as text, with an empty string for success.
extern const unsigned char ZXROM[16384];

namespace {
constexpr int cycles_per_slice = 70000;

// The core's memory map points into this array, so it has to outlive load_tape; each tape starts
// by refilling it.
uint8_t memory[65536];
int border = 0;

// Port 0x1F reads 0 for a joystick at rest, while keyboard bits are 1 when no key is down.
uint8_t no_input(uint16_t port) { return (port & 0xFF) == 0x1F ? 0x00 : 0xFF; }

void keep_border(uint16_t port, uint8_t value) {
  if ((port & 1) == 0) border = value & 7;
}

std::string load_tape(const Bytes &file, Zx_state &state) {
  Tape tape;
  if (std::string error = tap_read(file, tape); !error.empty()) return error;
  // Counted now because the tape is moved away below, and the message needs the total.
  const std::size_t blocks = tape.size();
  std::fill(std::begin(memory), std::end(memory), 0);
  std::copy(ZXROM, ZXROM + 16384, memory);
  border = 0;
  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, memory);
  z80_add_read(0x0000, 0xFFFF, 0, memory);
  // Writes are mapped from 0x4000 up only, which keeps the loading program from altering the ROM.
  z80_add_write(0x4000, 0xFFFF, 0, memory + 0x4000);
  z80_set_in(no_input);
  z80_set_out(keep_border);
  z80_end_memmap();
  z80_set_i8080(0);
  z80_reset();
  if (std::string error = tape_insert(std::move(tape), memory, keep_border); !error.empty()) return error;
  if (std::string error = tape_run_in(cycles_per_slice, true); !error.empty()) return error;
  // Blocks still waiting would be lost, since a ".SNA" holds memory and registers but no tape.
  if (const std::size_t left = tape_blocks_left())
    return "is a tape whose program loaded " + std::to_string(blocks - left) + " of its " + std::to_string(blocks) +
           " blocks and asked for no more; only a tape that loads whole can be packed";
  state = zx_saved_state(memory, border);
  return {};
}
}  // namespace

bool zx_converts(const std::string &name, const Bytes &head) { return zx_format_of(name, head) != Zx_format::sna; }

std::string zx_convert_to_sna(const std::string &name, const Bytes &file, Bytes &sna) {
  if (file.size() > zx_largest_file)
    return "is larger than " + std::to_string(zx_largest_file >> 20) + " MB, more than any 48K snapshot or tape";
  Zx_state state;
  std::string error;
  switch (zx_format_of(name, file)) {
    case Zx_format::z80: error = z80_read(file, state); break;
    case Zx_format::szx: error = szx_read(file, state); break;
    case Zx_format::tap: error = load_tape(file, state); break;
    // Returns before sna_write, so a ".SNA" passes through byte for byte and unchecked.
    case Zx_format::sna: sna = file; return {};
  }
  if (!error.empty()) return error;
  return sna_write(state, sna);
}
