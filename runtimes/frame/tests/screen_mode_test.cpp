// SPDX-License-Identifier: GPL-2.0-or-later
// GRF on a system without graphics drivers: a one-line reason naming the size, no crash.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "screen_mode.h"

TEST(ScreenMode, ModeThatCannotBeOpenedGivesAReasonAfterTheFallback) {
  ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, std::atexit), 0);
  for (const bool fullscreen : {true, false}) {
    const std::string error = GRF(Screen_mode{fullscreen, 320, 240, 0, 0});
    EXPECT_EQ(error.rfind("cannot open a 320x240 graphics mode: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}
