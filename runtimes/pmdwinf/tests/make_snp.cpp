// SPDX-License-Identifier: GPL-2.0-or-later
// Test tool: writes a 49664-byte ".snp" snapshot of a program.
// Usage: pmd_make_snp <out.snp> <PC> <SP> [<program.bin> <load address>]
// Addresses in hexadecimal; the program goes into RAM (0000h-7FFFh) or video RAM (C000h-FFFFh).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
void put_word(std::vector<unsigned char> &bytes, size_t offset, unsigned value) {
  bytes[offset] = value & 0xFF;
  bytes[offset + 1] = (value >> 8) & 0xFF;
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: %s <out.snp> <PC> <SP> [<program.bin> <load address>]\n", argv[0]);
    return 2;
  }
  std::vector<unsigned char> memory(65536, 0);
  if (argc == 6) {
    std::ifstream in(argv[4], std::ios::binary);
    const std::vector<unsigned char> program{std::istreambuf_iterator<char>(in), {}};
    const unsigned long at = std::strtoul(argv[5], nullptr, 16);
    if (!in.good() && program.empty()) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[4]);
      return 1;
    }
    for (size_t i = 0; i < program.size(); ++i) memory[(at + i) & 0xFFFF] = program[i];
  }
  std::vector<unsigned char> snapshot(512, 0);
  put_word(snapshot, 0x13C, 0x0002);
  put_word(snapshot, 0x15C, static_cast<unsigned>(std::strtoul(argv[3], nullptr, 16)));
  put_word(snapshot, 0x164, static_cast<unsigned>(std::strtoul(argv[2], nullptr, 16)));
  snapshot.insert(snapshot.end(), memory.begin(), memory.begin() + 0x8000);
  snapshot.insert(snapshot.end(), memory.begin() + 0xC000, memory.end());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char *>(snapshot.data()), static_cast<std::streamsize>(snapshot.size()));
  return out ? 0 : 1;
}
