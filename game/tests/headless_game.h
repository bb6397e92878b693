// SPDX-License-Identifier: GPL-2.0-or-later
// A headless game for tests: memory bitmaps, a stand-in data file, scripted frame waits.
#pragma once

#include <allegro.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

class HeadlessGame : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Runs at every frame wait with the number of waits so far.
  static std::function<void(int)> on_wait;
  static int waits;

  // Plays the intro until it is left with Enter, and resets the game.
  static void start_game_past_intro();

  static std::string dir;
};
