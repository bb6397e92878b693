// SPDX-License-Identifier: GPL-2.0-or-later
// ".tap" splitting with its refusals, and how LD-BYTES takes a block: flag, length, parity,
// VERIFY, blocks longer or shorter than asked for, and the ROM that cannot be written.
#include <gtest/gtest.h>

#include <vector>

#include "formats/tap_format.h"

namespace {
// Runs the tape code on small tapes built with tap_block and tap_write. The first test writes a
// tape, splits it again and then damages the file in several ways; the others play single blocks
// into a 64 KB memory and look at the result and the bytes stored. Damaged blocks are made by
// changing a good one, so that just the fault under test is present.
TEST(TapFormat, BlocksAreSplitAndFaultyTapesRefused) {
  const Tape tape = {tap_block(0x00, Bytes(17, 0x20)), tap_block(0xFF, {1, 2, 3})};
  Tape read;
  ASSERT_EQ(tap_read(tap_write(tape), read), "");
  EXPECT_EQ(read, tape);

  // The last byte of the file is the second block's checksum; one flipped bit makes its XOR 1, not
  // 0.
  Bytes bad_parity = tap_write(tape);
  bad_parity.back() ^= 1;
  // The second block has 5 bytes, flag, three data bytes and checksum, of which 4 remain.
  Bytes cut = tap_write(tape);
  cut.pop_back();
  // One stray byte after two whole blocks is half of a third block's length.
  Bytes odd = tap_write(tape);
  odd.push_back(0x05);
  const struct {
    const char *what;
    Bytes file;
    std::string reason;
  } cases[] = {
      {"empty", {}, "is an empty tape"},
      {"length cut", odd, "is cut short in the length of block 3"},
      {"block of one byte", {0x01, 0x00, 0xFF}, "has a block 1 of 1 bytes, without flag and checksum"},
      {"block cut", cut, "is cut short in block 2: it says 5 bytes, 4 are left"},
      {"wrong checksum", bad_parity, "has a wrong checksum in block 2"},
  };
  for (const auto &c : cases) EXPECT_EQ(tap_read(c.file, read), c.reason) << c.what;
}

TEST(TapFormat, LdBytesTakesABlockAsTheRomReadsIt) {
  const Bytes data = {0x11, 0x22, 0x33, 0x44};
  Bytes wrong_parity = tap_block(0xFF, data);
  wrong_parity.back() ^= 0x80;
  Bytes longer = tap_block(0xFF, data);
  longer.push_back(0x99);  // the rest of a block longer than asked for is not looked at
  // In "block shorter than asked" the checksum is stored as a fifth data byte, so the address ends
  // at 0x8005 with one byte still wanted. In "fewer asked" 0x33 is taken for the parity: FF ^ 11 ^
  // 22 ^ 33 is FF, not 0, so the load fails although both bytes arrived.
  const struct {
    const char *what;
    Bytes block;
    Load_request request;
    Load_result result;
    Bytes loaded;  // memory from 0x8000 afterwards
  } cases[] = {
      {"whole block", tap_block(0xFF, data), {0xFF, false, 0x8000, 4}, {true, 0x8004, 0}, data},
      {"other flag", tap_block(0x00, data), {0xFF, false, 0x8000, 4}, {false, 0x8000, 4}, {0, 0, 0, 0}},
      {"block shorter than asked", tap_block(0xFF, data), {0xFF, false, 0x8000, 6}, {false, 0x8005, 1},
       {0x11, 0x22, 0x33, 0x44, static_cast<uint8_t>(0xFF ^ 0x11 ^ 0x22 ^ 0x33 ^ 0x44)}},
      {"block longer than asked", longer, {0xFF, false, 0x8000, 4}, {true, 0x8004, 0}, data},
      {"fewer asked: the next byte is no parity", tap_block(0xFF, data), {0xFF, false, 0x8000, 2}, {false, 0x8002, 0},
       {0x11, 0x22, 0, 0}},
      {"wrong parity", wrong_parity, {0xFF, false, 0x8000, 4}, {false, 0x8004, 0}, data},
      {"nothing asked", tap_block(0xFF, {}), {0xFF, false, 0x8000, 0}, {true, 0x8000, 0}, {0}},
  };
  for (const auto &c : cases) {
    // Fresh for each case, and 64 KB so that any 16-bit address is inside it.
    std::vector<uint8_t> memory(65536, 0);
    const Load_result r = tape_load_block(c.block, c.request, memory.data());
    EXPECT_EQ(r.ok, c.result.ok) << c.what;
    EXPECT_EQ(r.address, c.result.address) << c.what;
    EXPECT_EQ(r.length, c.result.length) << c.what;
    EXPECT_TRUE(std::equal(c.loaded.begin(), c.loaded.end(), memory.begin() + 0x8000)) << c.what;
  }
}

TEST(TapFormat, VerifyComparesAndTheRomIsNotWritten) {
  std::vector<uint8_t> memory(65536, 0);
  const Bytes data = {0x11, 0x22};
  memory[0x8000] = 0x11;
  memory[0x8001] = 0x22;
  EXPECT_TRUE(tape_load_block(tap_block(0xFF, data), {0xFF, true, 0x8000, 2}, memory.data()).ok);
  memory[0x8001] = 0x23;
  const Load_result differs = tape_load_block(tap_block(0xFF, data), {0xFF, true, 0x8000, 2}, memory.data());
  EXPECT_FALSE(differs.ok);
  // The address stays on the byte that differed, and the next line shows that VERIFY did not put
  // 0x22 there.
  EXPECT_EQ(differs.address, 0x8001);
  EXPECT_EQ(memory[0x8001], 0x23);

  // Loading over the top of the ROM: the bytes below 0x4000 are lost, those above kept.
  const Load_result over = tape_load_block(tap_block(0xFF, data), {0xFF, false, 0x3FFF, 2}, memory.data());
  // The byte lost in the ROM still counts for length and parity, so the load succeeds.
  EXPECT_TRUE(over.ok);
  EXPECT_EQ(memory[0x3FFF], 0x00);
  EXPECT_EQ(memory[0x4000], 0x22);
}
}  // namespace
