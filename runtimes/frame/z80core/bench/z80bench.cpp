// SPDX-License-Identifier: GPL-2.0-or-later
// Benchmark: runs zexdoc on our core and on Debian's libz80ex and prints the
// emulated MHz (T-states per second of CPU time) of each and their ratio.
#include <z80ex/z80ex.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "cpm_harness.h"

namespace {

constexpr long long kFullRun = 46'734'977'142;
constexpr long long kDefaultBudget = 5'000'000'000;

struct Measure {
  long long tstates;
  double seconds;
};

double cpu_seconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Measure measure_ours(const std::vector<uint8_t> &program, long long budget) {
  double start = cpu_seconds();
  CpmRun run = run_cpm_program(program, budget);
  return {run.tstates, cpu_seconds() - start};
}

// libz80ex runs the same CP/M set-up through its memory callbacks; the BDOS
// trap and the end are noticed on the opcode fetch from 0005h and 0000h.
struct Z80exMachine {
  std::array<uint8_t, 65536> ram{};
  Z80EX_CONTEXT *cpu = nullptr;
  bool bdos_call = false;
  bool finished = false;
};

Z80EX_BYTE z80ex_read(Z80EX_CONTEXT *, Z80EX_WORD addr, int m1_state, void *data) {
  auto *m = static_cast<Z80exMachine *>(data);
  if (m1_state && addr <= 5) {
    if (addr == 5) m->bdos_call = true;
    if (addr == 0) m->finished = true;
  }
  return m->ram[addr];
}

void z80ex_write(Z80EX_CONTEXT *, Z80EX_WORD addr, Z80EX_BYTE value, void *data) {
  static_cast<Z80exMachine *>(data)->ram[addr] = value;
}

Z80EX_BYTE z80ex_port_read(Z80EX_CONTEXT *, Z80EX_WORD, void *) { return 0xFF; }
void z80ex_port_write(Z80EX_CONTEXT *, Z80EX_WORD, Z80EX_BYTE, void *) {}
Z80EX_BYTE z80ex_int_read(Z80EX_CONTEXT *, void *) { return 0xFF; }

void z80ex_bdos(Z80exMachine &m, std::string &output) {
  unsigned function = z80ex_get_reg(m.cpu, regBC) & 0xFF;
  uint16_t de = z80ex_get_reg(m.cpu, regDE);
  if (function == 2) output += static_cast<char>(de & 0xFF);
  if (function == 9)
    for (uint16_t a = de; m.ram[a] != '$'; a = static_cast<uint16_t>(a + 1)) output += static_cast<char>(m.ram[a]);
}

Measure measure_z80ex(const std::vector<uint8_t> &program, long long budget, std::string &output) {
  static Z80exMachine m;
  m = Z80exMachine{};
  for (size_t k = 0; k < program.size() && 0x100 + k < m.ram.size(); ++k) m.ram[0x100 + k] = program[k];
  m.ram[5] = 0xC9;
  m.ram[6] = 0x00;
  m.ram[7] = 0xF0;
  m.cpu = z80ex_create(z80ex_read, &m, z80ex_write, &m, z80ex_port_read, nullptr, z80ex_port_write, nullptr,
                       z80ex_int_read, nullptr);
  z80ex_set_reg(m.cpu, regPC, 0x0100);
  z80ex_set_reg(m.cpu, regSP, 0xF000);
  long long t = 0;
  double start = cpu_seconds();
  while (budget <= 0 || t < budget) {
    int step = z80ex_step(m.cpu);
    if (m.finished) break;
    t += step;
    if (m.bdos_call) {
      m.bdos_call = false;
      z80ex_bdos(m, output);
    }
  }
  double seconds = cpu_seconds() - start;
  z80ex_destroy(m.cpu);
  return {t, seconds};
}

void print_row(const char *name, const Measure &m) {
  std::printf("%-10s %14lld %9.2f %10.1f\n", name, m.tstates, m.seconds, m.tstates / m.seconds / 1e6);
}

}  // namespace

int main(int argc, char **argv) {
  long long budget = kDefaultBudget;
  std::string path;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--full") == 0)
      budget = 0;
    else if (std::strncmp(argv[k], "--tstates=", 10) == 0)
      budget = std::atoll(argv[k] + 10);
    else
      path = argv[k];
  }
  if (path.empty()) {
    const char *data = std::getenv("SUITE_TESTDATA_DIR");
    path = data ? std::string(data) + "/z80/zexdoc.com" : std::string(Z80BENCH_ZEXDOC);
  }
  std::vector<uint8_t> program = load_com_file(path);
  if (program.empty()) {
    std::fprintf(stderr, "usage: z80bench [--full | --tstates=N] [zexdoc.com]\ncannot read %s\n", path.c_str());
    return 1;
  }

  std::printf("zexdoc, %s T-states of %lld, MHz = T-states per CPU second\n",
              budget > 0 ? std::to_string(budget).c_str() : "all", kFullRun);
  std::printf("%-10s %14s %9s %10s\n", "core", "T-states", "CPU s", "MHz");
  Measure ours = measure_ours(program, budget);
  print_row("z80core", ours);
  std::string z80ex_output;
  Measure theirs = measure_z80ex(program, budget, z80ex_output);
  print_row("libz80ex", theirs);
  std::printf("ratio z80core / libz80ex: %.2f\n",
              (ours.tstates / ours.seconds) / (theirs.tstates / theirs.seconds));
  return 0;
}
