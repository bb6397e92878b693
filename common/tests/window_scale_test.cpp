// WINDOW_SCALE: whole numbers 1 to 4 are taken, anything else means 1.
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
