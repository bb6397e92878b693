// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: random programs in random memory with random port data,
// random register values, interrupt requests and calls made from inside the
// port handlers. Checks that writes outside the write ranges are dropped and
// that each run stops within one instruction of its budget.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "z80.h"

namespace {

// The input, read as a stream that repeats once used up.
struct Input {
  const uint8_t *data;
  size_t size;
  size_t pos;
  uint8_t byte() {
    if (size == 0) return 0;
    uint8_t v = data[pos];
    pos = (pos + 1) % size;
    return v;
  }
  uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
};

Input input;
std::array<uint8_t, 65536> code;     // fetched and read
std::array<uint8_t, 65536> data;     // read in the split map
std::array<uint8_t, 65536> written;  // target of the write ranges
std::array<uint8_t, 65536> before;
uint16_t write_start, write_end;
bool stopped;

constexpr z80_register kRegisters[] = {
    Z80_REG_AF, Z80_REG_BC, Z80_REG_DE, Z80_REG_HL, Z80_REG_IX, Z80_REG_IY, Z80_REG_PC,
    Z80_REG_SP, Z80_REG_AF2, Z80_REG_BC2, Z80_REG_DE2, Z80_REG_HL2, Z80_REG_IFF1, Z80_REG_IFF2,
    Z80_REG_IR, Z80_REG_IM, Z80_REG_IRQVector, Z80_REG_IRQLine};
constexpr size_t kRegisterCount = sizeof kRegisters / sizeof kRegisters[0];

// Handlers do what a machine might: change registers, raise or lower the
// interrupt line, stop the run, ask for the cycle count.
void handler_action() {
  uint8_t action = input.byte();
  switch (action & 0x0F) {
    case 0: z80_set_reg(kRegisters[input.byte() % kRegisterCount], input.word()); break;
    case 1: z80_raise_IRQ(input.byte()); break;
    case 2: z80_lower_IRQ(); break;
    case 3: z80_stop_emulating(); stopped = true; break;
    case 4:
      if (z80_get_cycles_elapsed() < 0) std::abort();
      break;
    default: break;
  }
}

uint8_t port_in(uint16_t) {
  handler_action();
  return input.byte();
}

void port_out(uint16_t, uint8_t) { handler_action(); }

void build_map(uint8_t layout) {
  write_start = input.word();
  write_end = input.word();
  z80_init_memmap();
  if (layout & 1) {
    // Split map: fetches from `code`, reads from `data`, with a cut page.
    z80_map_fetch(0x0000, 0xFFFF, code.data());
    z80_add_read(0x0000, 0xFFFF, 0, data.data());
    uint16_t cut = input.word();
    z80_add_read(cut, 0xFFFF, 0, code.data() + cut);
  } else {
    z80_map_fetch(0x0000, 0xFFFF, code.data());
    z80_add_read(0x0000, 0xFFFF, 0, code.data());
  }
  if (write_start <= write_end) z80_add_write(write_start, write_end, 0, written.data() + write_start);
  z80_set_in(port_in);
  z80_set_out(port_out);
  z80_end_memmap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  if (size < 8) return 0;
  input = Input{bytes, size, 0};
  uint8_t layout = input.byte();
  for (size_t k = 0; k < code.size(); ++k) code[k] = bytes[k % size];
  for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(bytes[(k * 7) % size] ^ 0x5A);
  written = code;
  before = written;
  build_map(layout);
  z80_reset();
  for (z80_register r : kRegisters) z80_set_reg(r, input.word());

  int runs = 1 + (input.byte() & 7);
  for (int k = 0; k < runs; ++k) {
    int budget = 1 + input.word() % 20000;
    stopped = false;
    int ran = z80_emulate(budget);
    // Whole instructions plus a possible interrupt acceptance and the IM 0
    // instruction it starts: never more than a few dozen T-states over.
    if (!stopped && (ran < budget || ran > budget + 64)) std::abort();
    if (input.byte() & 1) z80_raise_IRQ(input.byte());
    if (input.byte() & 1) z80_lower_IRQ();
  }

  for (size_t k = 0; k < written.size(); ++k) {
    bool writable = write_start <= write_end && k >= write_start && k <= write_end;
    if (!writable && written[k] != before[k]) std::abort();
  }
  return 0;
}
