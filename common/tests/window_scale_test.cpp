// SPDX-License-Identifier: GPL-2.0-or-later
// WINDOW_SCALE: whole numbers 1 to 4 are taken, anything else means 1; a scale the desktop cannot
// show falls back to the largest that fits.
#include <gtest/gtest.h>

#include <cstdlib>

#include "window_scale.h"

TEST(WindowScale, OnlyTheDigitsOneToFourAreTaken) {
  const struct {
    const char *text;
    int scale;
  } cases[] = {
      {nullptr, 1}, {"", 1},   {"1", 1},  {"2", 2},  {"3", 3},   {"4", 4},   {"0", 1},    {"5", 1},
      {"9", 1},     {"-2", 1}, {"22", 1}, {"2 ", 1}, {" 2", 1},  {"2x", 1},  {"x", 1},    {"2.0", 1},
  };
  for (const auto &c : cases) EXPECT_EQ(window_scale_from(c.text), c.scale) << (c.text ? c.text : "(unset)");
}

TEST(WindowScale, ReadsTheEnvironmentVariable) {
  ASSERT_EQ(setenv("WINDOW_SCALE", "3", 1), 0);
  EXPECT_EQ(window_scale(), 3);
  ASSERT_EQ(setenv("WINDOW_SCALE", "big", 1), 0);
  EXPECT_EQ(window_scale(), 1);
  ASSERT_EQ(unsetenv("WINDOW_SCALE"), 0);
  EXPECT_EQ(window_scale(), 1);
}

TEST(WindowScale, FallsBackToTheLargestScaleThatFitsTheDesktop) {
  const struct {
    int wanted, width, height, desktop_width, desktop_height, scale;
  } cases[] = {
      {4, 288, 256, 1024, 768, 3},   // PMD-85 window: 1152 x 1024 does not fit, 864 x 768 does
      {4, 320, 200, 1024, 768, 3},   // ZX window: 1280 wide is too wide, 960 x 600 fits
      {4, 320, 240, 1024, 768, 3},   // the game: 960 x 720
      {3, 320, 240, 1024, 768, 3},   // a fitting scale is kept
      {4, 320, 240, 1920, 1080, 4},  // 1280 x 960
      {4, 320, 240, 1280, 959, 3},   // one row short of scale 4
      {4, 320, 240, 1279, 960, 3},   // one column short of scale 4
      {2, 320, 200, 640, 400, 2},    // exactly the desktop
      {4, 320, 200, 300, 180, 1},    // not even scale 1 fits: the window is still opened
      {1, 288, 256, 100, 100, 1},
      {4, 288, 256, 0, 0, 4},        // desktop size unknown: the user's choice stands
      {3, 288, 256, -1, 768, 3},
  };
  for (const auto &c : cases)
    EXPECT_EQ(fitting_scale(c.wanted, c.width, c.height, c.desktop_width, c.desktop_height), c.scale)
        << c.wanted << " x (" << c.width << " x " << c.height << ") on " << c.desktop_width << " x "
        << c.desktop_height;
}
