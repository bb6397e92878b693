// SPDX-License-Identifier: GPL-2.0-or-later
// Runs every case of the FUSE per-instruction vectors (tests.in and
// tests.expected) and compares registers, MEMPTR, HALT, T-states and memory.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "z80.h"
#include "z80core/z80_probe.h"

namespace {

struct MemoryBlock {
  unsigned address;
  std::vector<uint8_t> bytes;
};

struct CpuState {
  std::array<unsigned, 13> pairs{};  // AF BC DE HL AF' BC' DE' HL' IX IY SP PC MEMPTR
  unsigned i = 0, r = 0, iff1 = 0, iff2 = 0, im = 0, halted = 0, tstates = 0;
};

struct VectorCase {
  std::string name;
  CpuState in, out;
  std::vector<MemoryBlock> memory, changed;
};

std::string data_dir() {
  const char *dir = std::getenv("SUITE_TESTDATA_DIR");
  return std::string(dir ? dir : Z80_TESTDATA_DIR) + "/z80/fuse/";
}

bool read_state(std::istream &is, CpuState &st) {
  std::string line;
  if (!std::getline(is, line)) return false;
  std::istringstream l1(line);
  for (unsigned &v : st.pairs) l1 >> std::hex >> v;
  if (!std::getline(is, line)) return false;
  std::istringstream l2(line);
  l2 >> std::hex >> st.i >> st.r >> st.iff1 >> st.iff2 >> st.im >> st.halted >> std::dec >> st.tstates;
  return static_cast<bool>(l2);
}

// Memory lines "addr b1 b2 ... -1" up to a line "-1" (tests.in) or a blank line.
std::vector<MemoryBlock> read_memory(std::istream &is) {
  std::vector<MemoryBlock> blocks;
  std::string line;
  while (std::getline(is, line) && !line.empty() && line != "-1") {
    std::istringstream ls(line);
    MemoryBlock block;
    std::string word;
    ls >> word;
    block.address = std::stoul(word, nullptr, 16);
    while (ls >> word && word != "-1") block.bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    blocks.push_back(block);
  }
  return blocks;
}

std::vector<VectorCase> load_cases() {
  std::ifstream in(data_dir() + "tests.in"), expected(data_dir() + "tests.expected");
  std::vector<VectorCase> cases;
  std::string name;
  while (std::getline(in, name)) {
    if (name.empty()) continue;
    VectorCase c;
    c.name = name;
    read_state(in, c.in);
    c.memory = read_memory(in);
    cases.push_back(c);
  }
  size_t index = 0;
  std::string line;
  while (std::getline(expected, line)) {
    if (line.empty()) continue;
    if (index >= cases.size() || line != cases[index].name) {
      ADD_FAILURE() << "tests.expected out of step at " << line;
      break;
    }
    // Event lines start with spaces and a time; the state follows.
    std::streampos pos = expected.tellg();
    while (std::getline(expected, line) && !line.empty() && line[0] == ' ') pos = expected.tellg();
    expected.seekg(pos);
    read_state(expected, cases[index].out);
    cases[index].changed = read_memory(expected);
    ++index;
  }
  return cases;
}

std::array<uint8_t, 65536> ram;

uint8_t port_in(uint16_t port) { return static_cast<uint8_t>(port >> 8); }
void port_out(uint16_t, uint8_t) {}

void map_ram() {
  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, ram.data());
  z80_add_read(0x0000, 0xFFFF, 0, ram.data());
  z80_add_write(0x0000, 0xFFFF, 0, ram.data());
  z80_set_in(port_in);
  z80_set_out(port_out);
  z80_end_memmap();
}

void fill_memory(const std::vector<MemoryBlock> &blocks, std::array<uint8_t, 65536> &m) {
  for (const MemoryBlock &b : blocks)
    for (size_t k = 0; k < b.bytes.size(); ++k) m[(b.address + k) & 0xFFFF] = b.bytes[k];
}

constexpr z80_register kPairRegs[12] = {Z80_REG_AF, Z80_REG_BC, Z80_REG_DE, Z80_REG_HL,
                                        Z80_REG_AF2, Z80_REG_BC2, Z80_REG_DE2, Z80_REG_HL2,
                                        Z80_REG_IX, Z80_REG_IY, Z80_REG_SP, Z80_REG_PC};
const char *const kPairNames[13] = {"AF", "BC", "DE", "HL", "AF'", "BC'", "DE'",
                                    "HL'", "IX", "IY", "SP", "PC", "MEMPTR"};

// Returns the differences between the core's result and the expected one.
std::string run_case(const VectorCase &c) {
  for (size_t k = 0; k < ram.size(); ++k) ram[k] = "\xDE\xAD\xBE\xEF"[k & 3];
  fill_memory(c.memory, ram);
  std::array<uint8_t, 65536> want = ram;
  fill_memory(c.changed, want);

  z80_reset();
  for (int k = 0; k < 12; ++k) z80_set_reg(kPairRegs[k], static_cast<uint16_t>(c.in.pairs[k]));
  z80_probe::set_memptr(static_cast<uint16_t>(c.in.pairs[12]));
  z80_set_reg(Z80_REG_IR, static_cast<uint16_t>((c.in.i << 8) | c.in.r));
  z80_set_reg(Z80_REG_IFF1, static_cast<uint16_t>(c.in.iff1));
  z80_set_reg(Z80_REG_IFF2, static_cast<uint16_t>(c.in.iff2));
  z80_set_reg(Z80_REG_IM, static_cast<uint16_t>(c.in.im));
  z80_probe::set_halted(c.in.halted != 0);
  unsigned ran = static_cast<unsigned>(z80_emulate(static_cast<int>(c.in.tstates)));

  std::ostringstream diff;
  diff << std::hex;
  auto check = [&](const char *what, unsigned got, unsigned expect) {
    if (got != expect) diff << " " << what << "=" << got << " want " << expect;
  };
  for (int k = 0; k < 12; ++k) check(kPairNames[k], z80_get_reg(kPairRegs[k]), c.out.pairs[k]);
  check("MEMPTR", z80_probe::memptr(), c.out.pairs[12]);
  unsigned ir = z80_get_reg(Z80_REG_IR);
  check("I", ir >> 8, c.out.i);
  check("R", ir & 0xFF, c.out.r);
  check("IFF1", z80_get_reg(Z80_REG_IFF1), c.out.iff1);
  check("IFF2", z80_get_reg(Z80_REG_IFF2), c.out.iff2);
  check("IM", z80_get_reg(Z80_REG_IM), c.out.im);
  check("halted", z80_probe::halted(), c.out.halted);
  diff << std::dec;
  check("T", ran, c.out.tstates);
  diff << std::hex;
  for (size_t k = 0; k < ram.size(); ++k)
    if (ram[k] != want[k]) diff << " mem[" << k << "]=" << unsigned{ram[k]} << " want " << unsigned{want[k]};
  return diff.str();
}

TEST(FuseVectors, EveryCaseMatches) {
  if (!std::ifstream(data_dir() + "tests.in")) GTEST_SKIP() << "FUSE vectors not found under SUITE_TESTDATA_DIR";
  std::vector<VectorCase> cases = load_cases();
  ASSERT_EQ(cases.size(), 1356u);
  map_ram();
  int failed = 0;
  for (const VectorCase &c : cases) {
    std::string diff = run_case(c);
    if (!diff.empty()) {
      ++failed;
      ADD_FAILURE() << c.name << ":" << diff;
    }
  }
  EXPECT_EQ(failed, 0);
}

}  // namespace
