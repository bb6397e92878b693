// SPDX-License-Identifier: GPL-2.0-or-later
// Base of the machines' headless test fixtures: Allegro's memory-only system, the
// memory bitmaps for `bmp` and the screen freed after each test, and held keys.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>

#include "machine_state.h"

class HeadlessAllegro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!system_driver) {
      ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, std::atexit), 0);
    }
  }

  void TearDown() override {
    destroy_bitmap(bmp);
    destroy_bitmap(screen);
    bmp = nullptr;
    screen = nullptr;
  }

  static void hold(std::initializer_list<int> keys) {
    std::fill(key, key + KEY_MAX, 0);
    for (int k : keys) key[k] = 1;
  }
};
