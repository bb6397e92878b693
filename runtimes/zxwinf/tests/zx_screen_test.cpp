// SPDX-License-Identifier: GPL-2.0-or-later
// Screen drawing: line order, attribute colours, flash halves, border rectangles and palette.
#include <numeric>

#include "headless_machine.h"

namespace {
using ZxScreen = HeadlessMachine;

TEST_F(ZxScreen, ScansInterleavesThirdsCharacterRowsAndPixelLines) {
  const int expected[][2] = {{0, 0},    {1, 8},     {7, 56},    {8, 1},    {9, 9},
                             {63, 63},  {64, 64},   {65, 72},   {72, 65},  {191, 191}};
  for (const auto &e : expected) EXPECT_EQ(scans[e[0]], e[1]) << "line " << e[0];
  int rows[192];
  std::copy(scans, scans + 192, rows);
  std::sort(rows, rows + 192);
  for (int i = 0; i < 192; ++i) ASSERT_EQ(rows[i], i);
}

TEST_F(ZxScreen, LinePixelsComeMostSignificantBitFirstInAttributeColours) {
  // Display line 9 is the second pixel line of character row 1.
  ROM[0x4000 + 32 * scans[9] + 3] = 0xA0;
  ROM[0x5800 + 32 * 1 + 3] = 0x4A;  // BRIGHT, paper 1, ink 2
  zx_draw_lines(0);
  const int left = 32 + 3 * 8;
  const int row = 4 + 9;
  const int expected[8] = {10, 9, 10, 9, 9, 9, 9, 9};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(getpixel(bmp, left + i, row), expected[i]) << i;
  EXPECT_EQ(getpixel(bmp, left, row - 1), 9);  // line 8: paper 1 bright from row 1, no ink
  EXPECT_EQ(getpixel(bmp, 32, 4), 0);          // attribute 0: black on black
}

TEST_F(ZxScreen, BorderIsFilledOnlyWhenItsColourChanged) {
  oldbord = 77;
  newbord = 3;
  zx_draw_lines(0);
  for (const auto &p : {std::pair{0, 0}, {319, 3}, {0, 196}, {319, 199}, {31, 100}, {288, 100}})
    EXPECT_EQ(getpixel(bmp, p.first, p.second), 3);
  EXPECT_EQ(oldbord, 3);

  rectfill(bmp, 0, 0, 319, 3, 12);  // unchanged colour: not redrawn
  zx_draw_lines(0);
  EXPECT_EQ(getpixel(bmp, 10, 1), 12);
}

TEST_F(ZxScreen, FlashAttributeSwapsInkAndPaperInTheFirstHalfOfTheCycle) {
  ROM[0x4000] = 0xF0;
  ROM[0x5800] = 0x87;  // FLASH, paper 0, ink 7
  EXPECT_EQ(ink_color[0x87], 0);
  EXPECT_EQ(paper_color[0x87], 7);
  EXPECT_EQ(ink_color[0x07], 7);
  EXPECT_EQ(paper_color[0xC7], 15);

  ROM[0x8000] = 0xF3;  // DI; JR $: the processor idles without touching the screen
  ROM[0x8001] = 0x18;
  ROM[0x8002] = 0xFE;
  z80_set_reg(Z80_REG_PC, 0x8000);
  // Through the frame: slices 0-15 black on white, 16-31 white on black, then again.
  int phase = 0;
  for (int slice = 0; slice < 40; ++slice) {
    frame_slice(machine, phase, Pacing::full_speed);
    const bool swapped = slice % 32 < 16;
    ASSERT_EQ(getpixel(bmp, 32, 4), swapped ? 0 : 7) << "slice " << slice;
    ASSERT_EQ(getpixel(bmp, 36, 4), swapped ? 7 : 0) << "slice " << slice;
  }
}

TEST_F(ZxScreen, ABorderOrScreenChangeAloneOnAStillPictureIsDrawn) {
  ROM[0x8000] = 0xF3;  // DI; JR $: a still picture
  ROM[0x8001] = 0x18;
  ROM[0x8002] = 0xFE;
  z80_set_reg(Z80_REG_PC, 0x8000);
  int phase = 0;
  for (int slice = 0; slice < 3; ++slice) frame_slice(machine, phase, Pacing::full_speed);

  write_out(0x00FE, 5);  // only the border changes
  frame_slice(machine, phase, Pacing::full_speed);
  EXPECT_EQ(getpixel(bmp, 0, 0), 5);
  EXPECT_EQ(getpixel(bmp, 319, 199), 5);

  ROM[0x5800] = 0x38 | 2;  // only an attribute changes: paper 7, ink 2
  ROM[0x4000] = 0x80;
  frame_slice(machine, phase, Pacing::full_speed);
  EXPECT_EQ(getpixel(bmp, 32, 4), 2);
  EXPECT_EQ(getpixel(bmp, 33, 4), 7);
}

TEST_F(ZxScreen, PaletteHoldsTheSixteenColoursInSixBitComponents) {
  setpalette();
  const int expected[][4] = {{0, 0, 0, 0},   {1, 0, 0, 51},    {2, 51, 0, 0},  {7, 51, 51, 51},
                             {8, 0, 0, 0},   {10, 63, 0, 0},   {14, 63, 63, 0}, {15, 63, 63, 63}};
  for (const auto &e : expected) {
    RGB colour;
    get_color(e[0], &colour);
    EXPECT_EQ(colour.r, e[1]) << e[0];
    EXPECT_EQ(colour.g, e[2]) << e[0];
    EXPECT_EQ(colour.b, e[3]) << e[0];
  }
}
}  // namespace
