// SPDX-License-Identifier: GPL-2.0-or-later
// ".z80" reading: every version written and read back, a hand-coded file whose runs show the
// coding rules, and the refusals (cut, bad runs, wrong header or version, other machines).
#include <gtest/gtest.h>

#include <functional>

#include "formats/z80_format.h"
#include "state_fixture.h"

namespace {

// Reads .z80 files in memory and compares the state, or the reason for refusal, with what is
// expected. Good files come from z80_write, so the round trips test writer and reader together;
// the run coding is tested apart from the writer with bytes set by hand. The refusals start from
// good files of each version and spoil one thing at a time. Every read goes into a new state, so
// nothing is carried over from the one before.
TEST(Z80Format, EveryVersionReadsBackTheStateItWasWrittenFrom) {
  const Zx_state state = sample_state();
  const struct {
    int version;
    bool compressed;
  } forms[] = {{1, true}, {1, false}, {2, true}, {3, true}, {3, false}};
  for (const auto &form : forms) {
    Zx_state read;
    EXPECT_EQ(z80_read(z80_write(state, form.version, form.compressed), read), "") << form.version;
    EXPECT_EQ(read, state) << "version " << form.version << (form.compressed ? " compressed" : " plain");
  }
  // PC 0 marks the later versions, so a state at address 0 is written as version 2.
  Zx_state at_zero = state;
  at_zero.pc = 0;
  const Bytes file = z80_write(at_zero, 1, true);
  EXPECT_EQ(file[6] | file[7] << 8, 0);
  Zx_state read;
  EXPECT_EQ(z80_read(file, read), "");
  EXPECT_EQ(read, at_zero);
}

TEST(Z80Format, RunsExpandAsCodedAndASingleEdIsLiteral) {
  Zx_state at = Zx_state{};
  // Any address but 0 will do: with PC 0 the file would come out as version 2, with a longer
  // header.
  at.pc = 0x8000;
  Bytes file = z80_write(at, 1, true);
  file.resize(30);  // the header alone; the memory coded by hand:
  // ED 01: a single ED, literal; five 42h; two EDs as a run; then zeros in runs of 255 and 183.
  file.insert(file.end(), {0xED, 0x01, 0xED, 0xED, 0x05, 0x42, 0xED, 0xED, 0x02, 0xED});
  // The bytes coded so far expand to 2 + 5 + 2 = 9; 192 runs of 255 add 48960, and the 183 below
  // bring the sum to 49152, exactly 48 KB.
  for (int k = 0; k < 192; ++k) file.insert(file.end(), {0xED, 0xED, 0xFF, 0x00});
  // The last run of zeros, then the end marker 00 ED ED 00.
  file.insert(file.end(), {0xED, 0xED, 183, 0x00, 0x00, 0xED, 0xED, 0x00});
  Zx_state state;
  ASSERT_EQ(z80_read(file, state), "");
  // The tenth byte is the first of the zero runs and shows that the run of two EDs stopped in
  // time.
  const Bytes expected = {0xED, 0x01, 0x42, 0x42, 0x42, 0x42, 0x42, 0xED, 0xED, 0x00};
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), state.ram.begin()));
  EXPECT_EQ(state.ram.back(), 0x00);
  EXPECT_EQ(state.pc, 0x8000);
}

TEST(Z80Format, FaultyFilesAreRefusedWithTheirReason) {
  const Zx_state state = sample_state();
  const Bytes v1 = z80_write(state, 1, true), v2 = z80_write(state, 2, true), v3 = z80_write(state, 3, false);
  // Where the first memory page starts: 30 bytes of first header, 2 of length, then a second
  // header of 23 or 54 bytes.
  const std::size_t v2_pages = 32 + 23, v3_pages = 32 + 54;
  // In `v3` each page takes 0x4003 bytes, 3 of header and 16 KB plain, so v3_pages + 0x4003 + 2 is
  // the second page's number. Page 5 comes last, which is why cutting the end of the file hits
  // that page. Byte 30 is the second header's length and byte 34 the hardware mode.
  const struct {
    const char *what;
    Bytes file;
    std::function<void(Bytes &)> spoil;
    std::string reason;  // how the message starts
  } cases[] = {
      {"short header", v1, [](Bytes &f) { f.resize(29); }, "is 29 bytes, shorter than a .z80 header"},
      {"no end marker", v1, [](Bytes &f) { f.resize(f.size() - 4); }, "does not end with the end marker"},
      {"bytes after the end marker", v1, [](Bytes &f) { f.push_back(0); }, "does not end with the end marker"},
      {"cut in a run", v1, [](Bytes &f) { f.resize(60); f.insert(f.end(), {0xED, 0xED, 0x09}); }, "ends inside a compressed run"},
      {"plain version 1 cut", z80_write(state, 1, false), [](Bytes &f) { f.pop_back(); },
       "is 49181 bytes, an uncompressed version 1 .z80 is 49182"},
      {"interrupt mode 3", v1, [](Bytes &f) { f[29] |= 3; }, "is no .z80: its interrupt mode is 3"},
      {"second header of 30 bytes", v2, [](Bytes &f) { f[30] = 30; }, "is no .z80: its second header is 30 bytes"},
      {"128K, version 2", v2, [](Bytes &f) { f[34] = 3; }, "is a 128K .z80 snapshot (hardware mode 3)"},
      {"+3, version 3", v3, [](Bytes &f) { f[34] = 7; }, "is a 128K .z80 snapshot (hardware mode 7)"},
      {"SamRam", v3, [](Bytes &f) { f[34] = 2; }, "is a .z80 snapshot of another machine (hardware mode 2)"},
      {"page cut short", v3, [](Bytes &f) { f.resize(f.size() - 1); }, "is cut short in memory page 5"},
      {"page header cut", v3, [](Bytes &f) { f.resize(v3_pages + 2); }, "is cut short in a memory page header"},
      {"run of no bytes", v2, [&](Bytes &f) {
         // All pages are replaced by one: a length of 4, page number 8, and a run with a count of
         // 0.
         f.resize(v2_pages);
         f.insert(f.end(), {0x04, 0x00, 8, 0xED, 0xED, 0x00, 0x11});
       }, "has a compressed run of no bytes page 8"},
      {"run past the page", v2, [&](Bytes &f) {
         // The length of 4 is only a start; it is set below once the data is complete.
         f.resize(v2_pages);
         f.insert(f.end(), {0x04, 0x00, 8, 0xED, 0xED, 0xFF, 0x11});
         // With the run above that makes 65 runs of 255, or 16575 bytes. The first 64 give 16320
         // and still fit in 16384; the last one goes over.
         for (int k = 0; k < 64; ++k) f.insert(f.end(), {0xED, 0xED, 0xFF, 0x11});
         // The 3 bytes of the page header do not count in the length.
         const std::size_t length = f.size() - v2_pages - 3;
         f[v2_pages] = static_cast<uint8_t>(length);
         f[v2_pages + 1] = static_cast<uint8_t>(length >> 8);
       }, "has a compressed run past the end of its memory page 8"},
      {"page short of 16 KB", v2, [&](Bytes &f) {
         // The only run gives 16 bytes, where the page needs 16384.
         f.resize(v2_pages);
         f.insert(f.end(), {0x04, 0x00, 8, 0xED, 0xED, 0x10, 0x11});
       }, "is cut short in its memory page 8"},
      {"uncompressed page in version 2", v2, [&](Bytes &f) {
         // A length of 0xFFFF marks a plain page. It gets its full 16 KB, so the version is the
         // only thing to object to.
         f.resize(v2_pages);
         f.insert(f.end(), {0xFF, 0xFF, 8});
         f.resize(f.size() + 0x4000);
       }, "has an uncompressed memory page, which only version 3 allows"},
      {"page 5 missing", v3, [&](Bytes &f) { f.resize(f.size() - 3 - 0x4000); }, "lacks memory page 5"},
      {"page 4 twice", v3, [&](Bytes &f) { f[v3_pages + 0x4003 + 2] = 4; f[v3_pages + 2] = 4; }, "holds memory page 4 twice"},
      {"page 9", v3, [&](Bytes &f) { f[v3_pages + 2] = 9; }, "has memory page 9, which a 48K Spectrum does not have"},
  };
  for (const auto &c : cases) {
    Bytes file = c.file;
    c.spoil(file);
    Zx_state read;
    const std::string reason = z80_read(file, read);
    // Just the start is compared, as some messages go on after the part given in the table; the
    // full text is printed on failure.
    EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason) << c.what << ": " << reason;
  }
}

TEST(Z80Format, RomPagesOfAVersion3FileArePassedOver) {
  Bytes file = z80_write(sample_state(), 3, false);
  Bytes rom_page = {0xFF, 0xFF, 0};  // page 0: the 48K ROM image, uncompressed
  rom_page.resize(3 + 0x4000, 0x77);
  // Put before the first RAM page, so the reader must step over exactly 16 KB to find the others.
  file.insert(file.begin() + 32 + 54, rom_page.begin(), rom_page.end());
  Zx_state read;
  EXPECT_EQ(z80_read(file, read), "");
  // Equality also shows that none of the 0x77 filler was left in RAM.
  EXPECT_EQ(read, sample_state());
}
}  // namespace
