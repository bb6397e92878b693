// SPDX-License-Identifier: GPL-2.0-or-later
// PMD-85 screen: six pixels a byte in two intensities, the blink bit and its rhythm,
// the palette, and the picture at the build's place on the screen.
#include "headless_pmd.h"

namespace {

class PmdScreen : public HeadlessPmd {
 protected:
  // Colour indexes of the six pixels of video byte x on line y.
  static std::vector<int> pixels(int x, int y) {
    std::vector<int> p;
    for (int i = 0; i < 6; ++i) p.push_back(getpixel(bmp, 6 * x + i, y));
    return p;
  }
};

TEST_F(PmdScreen, VideoBytesGiveSixPixelsLeftmostFromBitZero) {
  struct ByteCase {
    uint8_t byte;
    int blink;
    std::vector<int> expected;
  };
  const ByteCase cases[] = {
      {0x41, 1, {2, 0, 0, 0, 0, 0}}, {0x01, 1, {1, 0, 0, 0, 0, 0}}, {0x3F, 1, {1, 1, 1, 1, 1, 1}},
      {0x7F, 1, {2, 2, 2, 2, 2, 2}}, {0x62, 1, {0, 2, 0, 0, 0, 2}}, {0x40, 1, {0, 0, 0, 0, 0, 0}},
      {0xC1, 1, {2, 0, 0, 0, 0, 0}}, {0xC1, 0, {0, 0, 0, 0, 0, 0}}, {0xBF, 0, {0, 0, 0, 0, 0, 0}},
      {0x41, 0, {2, 0, 0, 0, 0, 0}},
  };
  for (const ByteCase &c : cases) {
    for (const int line : {0, 255}) {
      ROM[0xC000 + 64 * line + 47] = c.byte;
      Drawline(line, c.blink);
      EXPECT_EQ(pixels(47, line), c.expected) << std::hex << int{c.byte} << " blink " << c.blink;
    }
  }
}

TEST_F(PmdScreen, OnlyTheFirst48BytesOfALineAreShown) {
  std::fill(ROM + 0xC000, ROM + 0xC000 + 64, 0x7F);
  pmd_draw_lines(1);
  EXPECT_EQ(getpixel(bmp, 287, 0), 2);
  EXPECT_EQ(getpixel(bmp, 0, 1), 0);    // bytes 48-63 do not run into the next line
  EXPECT_EQ(getpixel(bmp, 288, 0), 9);  // columns 288-319 are never drawn
}

TEST_F(PmdScreen, BlinkingBytesVanishForHalfOfEvery32Slices) {
  ROM[0xC000] = 0xC1;  // blinking, full intensity, leftmost pixel
  ROM[0xC001] = 0x41;  // the same without blinking
  ROM[0x0000] = 0xC3;  // JMP 0000h: the program leaves the screen alone
  z80_set_reg(Z80_REG_PC, 0x0000);
  int phase = 0;
  for (int slice = 0; slice < 70; ++slice) {
    frame_slice(machine, phase, Pacing::full_speed);
    const bool shown = slice % 32 < 16;
    ASSERT_EQ(getpixel(bmp, 0, 0), shown ? 2 : 0) << "slice " << slice;
    ASSERT_EQ(getpixel(bmp, 6, 0), 2) << "slice " << slice;
    ASSERT_EQ(getpixel(screen, 176, 72), shown ? 2 : 0) << "slice " << slice;
  }
}

TEST_F(PmdScreen, PaletteSetsBackgroundFullAndReducedIntensity) {
  setpalette();
  const int expected[][4] = {{0, 0, 0, 0}, {1, 47, 47, 47}, {2, 63, 63, 63}};
  for (const auto &e : expected) {
    RGB colour;
    get_color(e[0], &colour);
    EXPECT_EQ(colour.r, e[1]) << e[0];
    EXPECT_EQ(colour.g, e[2]) << e[0];
    EXPECT_EQ(colour.b, e[3]) << e[0];
  }
}

TEST_F(PmdScreen, PictureGoesToTheBuildsPlaceAndOnlyChangesAreCopied) {
  ROM[0x0000] = 0xC3;  // JMP 0000h
  z80_set_reg(Z80_REG_PC, 0x0000);
  ROM[0xC000] = 0x41;
  ROM[0xFFFF - 16] = 0x60;  // line 255, byte 47: its two rightmost pixels
  int phase = 0;
  frame_slice(machine, phase, Pacing::full_speed);
  EXPECT_EQ(getpixel(screen, 176, 72), 2);
  EXPECT_EQ(getpixel(screen, 175, 72), 9);
  EXPECT_EQ(getpixel(screen, 176 + 287, 72 + 255), 2);
  EXPECT_EQ(getpixel(screen, 176 + 288, 72 + 255), 9);

  // An unchanged picture is not copied again; a changed one is.
  putpixel(screen, 177, 72, 5);
  frame_slice(machine, phase, Pacing::full_speed);
  EXPECT_EQ(getpixel(screen, 177, 72), 5);
  ROM[0xC000] = 0x43;
  frame_slice(machine, phase, Pacing::full_speed);
  EXPECT_EQ(getpixel(screen, 177, 72), 2);
}
}  // namespace
