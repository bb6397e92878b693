// SPDX-License-Identifier: GPL-2.0-or-later
// Test tool: every form of the given snapshots, written by the snapshot writers into one
// folder per kind (sna, z80, szx, tap, snp): the packager's tests pack them, and they seed the
// fuzz targets. Each ".SNA" gives ".z80" files of every version, ".szx" files with and without
// compressed pages, a tape of its RAM as a CODE block with its header, and itself named and
// appended after zxrun's marker; each ".snp" itself named and appended after pmdrun's.
// Usage: zx_snapshot_forms <out folder> <file.sna | file.snp>...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/szx_format.h"
#include "formats/tap_format.h"
#include "formats/z80_format.h"

namespace {
namespace fs = std::filesystem;

void write(const fs::path &path, const Bytes &bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A stand-in image of five bytes, the four-byte marker, the snapshot.
Bytes appended(const char *marker, const Bytes &snapshot) {
  Bytes file(5 + 4 + snapshot.size());
  auto out = std::copy_n("image", 5, file.begin());
  out = std::copy_n(marker, 4, out);
  std::copy(snapshot.begin(), snapshot.end(), out);
  return file;
}

// The state a whole ".SNA" holds, PC taken off its stack.
Zx_state sna_state(const Bytes &f) {
  Zx_state s;
  s.i = f[0];
  s.hl2 = word_at(&f[1]);
  s.de2 = word_at(&f[3]);
  s.bc2 = word_at(&f[5]);
  s.af2 = word_at(&f[7]);
  s.hl = word_at(&f[9]);
  s.de = word_at(&f[11]);
  s.bc = word_at(&f[13]);
  s.iy = word_at(&f[15]);
  s.ix = word_at(&f[17]);
  s.iff1 = s.iff2 = (f[19] & 4) ? 1 : 0;
  s.r = f[20];
  s.af = word_at(&f[21]);
  s.im = f[25] & 3;
  s.border = f[26] & 7;
  std::copy(f.begin() + 27, f.end(), s.ram.begin());
  const uint16_t sp = word_at(&f[23]);
  s.pc = sp >= 0x4000 && sp < 0xFFFF ? word_at(&s.ram[sp - 0x4000]) : 0;
  s.sp = static_cast<uint16_t>(sp + 2);
  return s;
}

// The RAM from 0x4000 as SAVE "name" CODE 16384,49152 writes it.
Tape code_tape(const Zx_state &s) {
  Bytes header = {0x03, 'c', 'o', 'r', 'p', 'u', 's', ' ', ' ', ' ', ' '};
  for (const uint16_t w : {uint16_t{0xC000}, uint16_t{0x4000}, uint16_t{0x8000}}) put_word(header, w);
  return {tap_block(0x00, header), tap_block(0xFF, Bytes(s.ram.begin(), s.ram.end()))};
}
}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zx_snapshot_forms <out folder> <file.sna | file.snp>...\n");
    return 2;
  }
  const fs::path out = argv[1];
  for (int k = 2; k < argc; ++k) {
    const fs::path in = argv[k];
    std::ifstream file(in, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(file), {}};
    const std::string stem = in.stem().string();
    if (in.extension() == ".snp") {
      write(out / "snp" / (stem + ".snp"), bytes);
      write(out / "snp" / (stem + "-appended"), appended("SNPB", bytes));
      continue;
    }
    write(out / "sna" / (stem + ".sna"), bytes);
    write(out / "sna" / (stem + "-appended"), appended("SNAB", bytes));
    if (bytes.size() != 27 + zx_ram_size) continue;
    const Zx_state state = sna_state(bytes);
    write(out / "z80" / (stem + "-v1.z80"), z80_write(state, 1, true));
    write(out / "z80" / (stem + "-v1-plain.z80"), z80_write(state, 1, false));
    write(out / "z80" / (stem + "-v2.z80"), z80_write(state, 2, true));
    write(out / "z80" / (stem + "-v3.z80"), z80_write(state, 3, true));
    write(out / "z80" / (stem + "-v3-plain.z80"), z80_write(state, 3, false));
    write(out / "szx" / (stem + ".szx"), szx_write(state, true));
    write(out / "szx" / (stem + "-plain.szx"), szx_write(state, false));
    write(out / "tap" / (stem + ".tap"), tap_write(code_tape(state)));
  }
  return 0;
}
