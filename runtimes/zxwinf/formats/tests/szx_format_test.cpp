// SPDX-License-Identifier: GPL-2.0-or-later
// ".szx" reading: compressed and plain pages read back, blocks it does not know passed over,
// and the refusals (not a .szx, another version or machine, cut or wrong blocks, damaged pages).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "formats/szx_format.h"
#include "state_fixture.h"

namespace {
// Offset of the block with id `id` in `file` (its header), or 0.
std::size_t block_at(const Bytes &file, const char *id, int which = 0) {
  // Starts after the 8-byte file header, so a result of 0 cannot be a real block.
  for (std::size_t at = 8; at + 8 <= file.size();) {
    // `which` counts down only when the id matches, so 2 with "RAMP" finds the third page block,
    // page 0 in the order szx_write uses.
    if (std::memcmp(&file[at], id, 4) == 0 && which-- == 0) return at;
    // Three of the four length bytes are enough for blocks this small.
    at += 8 + (file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16);
  }
  return 0;
}

TEST(SzxFormat, CompressedAndPlainPagesReadBackTheState) {
  const Zx_state state = sample_state();
  for (const bool compressed : {true, false}) {
    Zx_state read;
    EXPECT_EQ(szx_read(szx_write(state, compressed), read), "") << compressed;
    EXPECT_EQ(read, state) << (compressed ? "compressed" : "plain");
  }
  // A block of another kind, here a creator block, is passed over.
  Bytes file = szx_write(state, true);
  // The id, a length of 4 and four bytes of body, put between the file header and the first block.
  const Bytes creator = {'C', 'R', 'T', 'R', 4, 0, 0, 0, 'a', 'b', 'c', 0};
  file.insert(file.begin() + 8, creator.begin(), creator.end());
  Zx_state read;
  EXPECT_EQ(szx_read(file, read), "");
  EXPECT_EQ(read, state);
}

TEST(SzxFormat, FaultyFilesAreRefusedWithTheirReason) {
  const Bytes packed = szx_write(sample_state(), true), plain = szx_write(sample_state(), false);
  const auto remove_block = [](Bytes &f, std::size_t at) {
    // Two length bytes do here, as even a page that does not shrink stays far below 64 KB.
    const std::size_t size = 8 + (f[at + 4] | f[at + 5] << 8);
    f.erase(f.begin() + static_cast<long>(at), f.begin() + static_cast<long>(at + size));
  };
  // Offsets added to block_at count 8 for the block header, then the place in the body: + 8 + 2 is
  // a page's number, + 8 + 28 the interrupt mode. "page 5 twice" renames the second page block,
  // which was page 2. "damaged page" changes a byte 20 into the compressed data, after the 3 bytes
  // of flags and page number.
  const struct {
    const char *what;
    const Bytes &file;
    std::function<void(Bytes &)> spoil;
    std::string reason;
  } cases[] = {
      {"no signature", packed, [](Bytes &f) { f[0] = 'X'; }, "is no .szx: it does not start with ZXST"},
      {"header cut", packed, [](Bytes &f) { f.resize(6); }, "is cut short in its .szx header"},
      {"version 2", packed, [](Bytes &f) { f[4] = 2; }, "is a .szx of version 2, which zxrun does not read"},
      {"16K", packed, [](Bytes &f) { f[6] = 0; }, "is a 16K .szx snapshot; zxrun runs 48K ones"},
      {"128K", packed, [](Bytes &f) { f[6] = 2; }, "is a 128K .szx snapshot (machine 2); zxrun runs 48K ones"},
      {"Timex", packed, [](Bytes &f) { f[6] = 8; }, "is a .szx snapshot of another machine (machine 8); zxrun runs 48K ones"},
      {"block header cut", packed, [](Bytes &f) { f.resize(8 + 5); }, "is cut short in a block header"},
      {"block cut", packed, [](Bytes &f) { f.resize(f.size() - 1); }, "is cut short in its RAMP block"},
      {"registers of 36 bytes", packed, [&](Bytes &f) { f[block_at(f, "Z80R") + 4] = 36; }, "has a Z80R block of 36 bytes"},
      {"interrupt mode 3", packed, [&](Bytes &f) { f[block_at(f, "Z80R") + 8 + 28] = 3; }, "is no .szx: its interrupt mode is 3"},
      {"no registers", packed, [&](Bytes &f) { remove_block(f, block_at(f, "Z80R")); }, "lacks its Z80R block"},
      {"no machine registers", packed, [&](Bytes &f) { remove_block(f, block_at(f, "SPCR")); }, "lacks its SPCR block"},
      {"page 0 missing", packed, [&](Bytes &f) { remove_block(f, block_at(f, "RAMP", 2)); }, "lacks RAM page 0"},
      {"page 5 twice", packed, [&](Bytes &f) { f[block_at(f, "RAMP", 1) + 8 + 2] = 5; }, "holds RAM page 5 twice"},
      {"page 3", packed, [&](Bytes &f) { f[block_at(f, "RAMP") + 8 + 2] = 3; },
       "has RAM page 3, which a 48K Spectrum does not have"},
      {"damaged page", packed, [&](Bytes &f) { f[block_at(f, "RAMP") + 8 + 3 + 20] ^= 0x55; },
       "has a damaged compressed RAM page 5"},
      {"plain page short", plain, [&](Bytes &f) {
         // Page 0 is the last block, so the file can be cut right behind it. Its new length of 100
         // includes the 3 bytes before the data, hence the 97 in the message.
         const std::size_t at = block_at(f, "RAMP", 2);
         f[at + 4] = 100;
         f[at + 5] = 0;
         f.resize(at + 8 + 100);
       }, "has an uncompressed RAM page 0 of 97 bytes"},
      {"page block of 2 bytes", plain, [&](Bytes &f) {
         // Two bytes hold the flags but no page number.
         const std::size_t at = block_at(f, "RAMP", 2);
         f[at + 4] = 2;
         f[at + 5] = 0;
         f.resize(at + 8 + 2);
       }, "has a RAM page block of 2 bytes"},
  };
  for (const auto &c : cases) {
    // Each case spoils its own copy, because `file` in the table refers to the shared `packed` or
    // `plain`.
    Bytes file = c.file;
    c.spoil(file);
    Zx_state read;
    // The whole message is compared, so a file refused for another reason fails the test too.
    EXPECT_EQ(szx_read(file, read), c.reason) << c.what;
  }
}
}  // namespace
