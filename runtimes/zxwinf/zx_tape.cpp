// SPDX-License-Identifier: GPL-2.0-or-later
// The deck behind the LD-BYTES trap and the typing of LOAD "".
#include "zx_tape.h"

#include <algorithm>

namespace {
constexpr uint16_t ld_bytes = 0x0556;
constexpr uint16_t sa_ld_ret = 0x053F;  // restores the border, tests BREAK, EI and returns
constexpr uint8_t trap_port = 0xFF;
constexpr uint16_t last_k = 0x5C08;     // system variables of the ROM's keyboard input
constexpr uint16_t flags = 0x5C3B;
constexpr uint8_t new_key = 0x20;       // FLAGS bit: LAST_K holds a key not taken yet
constexpr uint8_t load_keyword = 0xEF;  // LOAD as the ROM stores it in a line
constexpr int start_slices = 150;       // the ROM's start-up, with room to spare
constexpr int key_slices = 50;
constexpr int idle_slices = 500;

Tape deck;
std::size_t next_block = 0;
std::size_t calls = 0;
uint8_t *machine = nullptr;
z80_out_handler forward = nullptr;
uint8_t replaced[2];
bool patched = false;
bool stop_at_last = false;
bool stopped = false;  // the last load ended the running slice

void unpatch() {
  if (!patched) return;
  machine[ld_bytes] = replaced[0];
  machine[ld_bytes + 1] = replaced[1];
  patched = false;
}

// LD-BYTES entry: A the flag byte, carry set for LOAD, IX the address, DE the length.
void serve_load() {
  ++calls;
  const uint16_t af = z80_get_reg(Z80_REG_AF);
  const Load_request request{static_cast<uint8_t>(af >> 8), (af & 0x01) == 0, z80_get_reg(Z80_REG_IX),
                             z80_get_reg(Z80_REG_DE)};
  Load_result result{false, request.address, request.length};
  if (next_block < deck.size()) result = tape_load_block(deck[next_block++], request, machine);
  z80_set_reg(Z80_REG_IX, result.address);
  z80_set_reg(Z80_REG_DE, result.length);
  // As the ROM leaves them: success compares H (the parity, 0) with 1, failure returns NC.
  z80_set_reg(Z80_REG_AF, result.ok ? 0x0093 : 0x0000);
  z80_set_reg(Z80_REG_PC, sa_ld_ret);
  if (next_block == deck.size()) {
    unpatch();
    if (stop_at_last) {
      z80_stop_emulating();
      stopped = true;
    }
  }
}

void deck_out(uint16_t port, uint8_t value) {
  if (patched && (port & 0xFF) == trap_port && z80_get_reg(Z80_REG_PC) == ld_bytes + 2)
    serve_load();
  else if (forward)
    forward(port, value);
}

void slice(int cycles) {
  z80_emulate(cycles);
  if (stopped) return;
  z80_raise_IRQ(0xFF);
  z80_lower_IRQ();
}
}  // namespace

std::string tape_insert(Tape tape, uint8_t *memory, z80_out_handler out) {
  static constexpr uint8_t sa_ld_ret_start = 0xF5;                 // PUSH AF
  static constexpr uint8_t pushes_return[4] = {0x21, 0x3F, 0x05, 0xE5};  // LD HL,SA/LD-RET; PUSH HL
  if (memory[sa_ld_ret] != sa_ld_ret_start || !std::equal(pushes_return, pushes_return + 4, memory + 0x055E))
    return "is a tape, and the ROM has no LD-BYTES routine at 0556h to load it";
  unpatch();
  deck = std::move(tape);
  next_block = 0;
  calls = 0;
  machine = memory;
  forward = out;
  replaced[0] = memory[ld_bytes];
  replaced[1] = memory[ld_bytes + 1];
  memory[ld_bytes] = 0xD3;  // OUT (trap_port),A
  memory[ld_bytes + 1] = trap_port;
  patched = true;
  z80_set_out(deck_out);
  return {};
}

std::string tape_run_in(int cycles_per_slice, bool stop_after_last) {
  stop_at_last = stop_after_last;
  stopped = false;
  for (int k = 0; k < start_slices; ++k) slice(cycles_per_slice);
  // Each key goes where the ROM's keyboard interrupt puts it; the editor takes it from there.
  for (const uint8_t code : {load_keyword, uint8_t('"'), uint8_t('"'), uint8_t('\r')}) {
    machine[last_k] = code;
    machine[flags] |= new_key;
    for (int waited = 0; machine[flags] & new_key; ++waited) {
      if (waited == key_slices) return "is a tape, and the ROM did not take the keys of LOAD \"\"";
      slice(cycles_per_slice);
    }
  }
  std::size_t seen = calls;
  for (int idle = 0; tape_blocks_left() > 0 && idle < idle_slices; ++idle) {
    slice(cycles_per_slice);
    if (calls != seen) idle = 0, seen = calls;
  }
  stop_at_last = false;
  if (calls == 0) return "is a tape, and LOAD \"\" did not start loading it";
  return {};
}

std::size_t tape_blocks_left() { return deck.size() - next_block; }
