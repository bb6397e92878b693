// SPDX-License-Identifier: GPL-2.0-or-later
// Telling the kinds of file apart, and writing the ".SNA" that zxpack packs.
#include <gtest/gtest.h>

#include "formats/sna_format.h"
#include "formats/zx_format.h"
#include "state_fixture.h"

namespace {
TEST(ZxFormat, ASzxByItsSignatureOtherwiseByTheExtension) {
  const Bytes szx = {'Z', 'X', 'S', 'T', 1, 4, 1, 0}, other = {1, 2, 3, 4};
  const struct {
    const char *name;
    const Bytes &file;
    Zx_format format;
  } cases[] = {
      {"game.z80", other, Zx_format::z80},   {"GAME.Z80", other, Zx_format::z80},  {"game.tap", other, Zx_format::tap},
      {"Game.Tap", other, Zx_format::tap},   {"game.szx", other, Zx_format::szx},  {"game.sna", szx, Zx_format::szx},
      {"game", szx, Zx_format::szx},         {"game.sna", other, Zx_format::sna},  {"game.bin", other, Zx_format::sna},
      {"game", other, Zx_format::sna},       {"dir.tap/game", other, Zx_format::sna}, {"game.z80.x", other, Zx_format::sna},
  };
  for (const auto &c : cases) EXPECT_EQ(zx_format_of(c.name, c.file), c.format) << c.name;
}

TEST(ZxFormat, SnaKeepsPcOnTheStackAndRefusesAStackInTheRom) {
  const Zx_state state = sample_state();  // SP 0xBCDE, PC 0xCDEF, IFF1 1 but IFF2 0
  Bytes sna;
  ASSERT_EQ(sna_write(state, sna), "");
  ASSERT_EQ(sna.size(), sna_size);
  EXPECT_EQ(sna[23] | sna[24] << 8, 0xBCDC);
  EXPECT_EQ(sna[27 + 0xBCDC - 0x4000], 0xEF);
  EXPECT_EQ(sna[27 + 0xBCDD - 0x4000], 0xCD);
  EXPECT_EQ(sna[19], 0x00);  // IFF2 stands for both
  EXPECT_EQ(sna[20], 0xA5);
  EXPECT_EQ(sna[25], 2);
  EXPECT_EQ(sna[26], 5);
  // The return address must fall wholly into RAM: 0x4000-0xFFFF, wrapping from SP 0 to 0xFFFE.
  for (const uint16_t sp : {0x0001, 0x4001, 0x2000}) {
    Zx_state low = state;
    low.sp = sp;
    EXPECT_NE(sna_write(low, sna), "") << sp;
  }
  for (const uint16_t sp : {0x0000, 0x4002}) {
    Zx_state fits = state;
    fits.sp = sp;
    EXPECT_EQ(sna_write(fits, sna), "") << sp;
    EXPECT_EQ(sna[23] | sna[24] << 8, static_cast<uint16_t>(sp - 2));
  }
}
}  // namespace
