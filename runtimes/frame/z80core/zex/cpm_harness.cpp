// SPDX-License-Identifier: GPL-2.0-or-later
// Minimal CP/M machine for the instruction exercisers: 64 KB of RAM, the
// program at 0100h, BDOS functions 2 and 9 trapped through an OUT.
#include "cpm_harness.h"

#include <array>
#include <fstream>
#include <iterator>

#include "z80.h"

namespace {

// 0005h holds JP F000h, so the bytes at 6 and 7 still give the top of the
// program area (F000h); F000h holds OUT (0),A and RET. 0000h holds OUT (1),A
// to end the run. Each BDOS call so costs a JP and an OUT more than a bare
// RET, and the end an OUT: 21 and 11 T-states on the Z80, 20 and 10 on the 8080.
int trap_cost;
int end_cost;
constexpr uint16_t kTrapAddress = 0xF000;

std::array<uint8_t, 65536> ram;
CpmRun *current;
bool aborted;
long long run_base;  // T-states of the finished z80_emulate calls

void bdos_out(uint16_t port, uint8_t) {
  if ((port & 0xFF) == 1) {
    current->finished = true;
    z80_stop_emulating();
    return;
  }
  long long now = run_base + z80_get_cycles_elapsed() -
                  trap_cost * static_cast<long long>(current->bdos_calls.size() + 1);
  BdosCall call{now, {}};
  uint16_t bc = z80_get_reg(Z80_REG_BC);
  uint16_t de = z80_get_reg(Z80_REG_DE);
  if ((bc & 0xFF) == 2) {
    call.text = static_cast<char>(de & 0xFF);
  } else if ((bc & 0xFF) == 9) {
    for (uint16_t a = de; ram[a] != '$'; a = static_cast<uint16_t>(a + 1)) call.text += static_cast<char>(ram[a]);
  } else {
    aborted = true;
    z80_stop_emulating();
  }
  current->output += call.text;
  current->bdos_calls.push_back(call);
}

uint8_t bdos_in(uint16_t) { return 0xFF; }

}  // namespace

std::vector<uint8_t> load_com_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

CpmRun run_cpm_program(const std::vector<uint8_t> &program, long long budget, bool i8080) {
  CpmRun result;
  current = &result;
  ram.fill(0);
  for (size_t k = 0; k < program.size() && 0x100 + k < ram.size(); ++k) ram[0x100 + k] = program[k];
  const uint8_t start[] = {0xD3, 0x01, 0x00, 0x00, 0x00, 0xC3, 0x00, 0xF0};
  std::copy(std::begin(start), std::end(start), ram.begin());
  ram[kTrapAddress] = 0xD3;
  ram[kTrapAddress + 1] = 0x00;
  ram[kTrapAddress + 2] = 0xC9;

  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, ram.data());
  z80_add_read(0x0000, 0xFFFF, 0, ram.data());
  z80_add_write(0x0000, 0xFFFF, 0, ram.data());
  z80_set_in(bdos_in);
  z80_set_out(bdos_out);
  z80_end_memmap();
  z80_set_i8080(i8080);
  z80_reset();
  trap_cost = i8080 ? 10 + 10 : 10 + 11;
  end_cost = i8080 ? 10 : 11;
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_SP, 0xF000);

  constexpr int kSlice = 1'000'000'000;
  run_base = 0;
  aborted = false;
  while (!result.finished && (budget <= 0 || run_base < budget)) {
    int slice = budget > 0 && budget - run_base < kSlice ? static_cast<int>(budget - run_base) : kSlice;
    run_base += z80_emulate(slice);
    if (aborted) break;
  }
  long long traps = static_cast<long long>(result.bdos_calls.size());
  result.tstates = run_base - trap_cost * traps - (result.finished ? end_cost : 0);
  current = nullptr;
  return result;
}
