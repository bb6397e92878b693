// SPDX-License-Identifier: GPL-2.0-or-later
// Beasts: the spawn rhythm, the table limit, removal in order, the shot's one hit.
#include <gtest/gtest.h>

#include "beasts.h"
#include "game_state.h"
#include "headless_game.h"

using namespace nirk;

namespace {

using Beasts = HeadlessGame;

TEST_F(Beasts, FirstComesInFrame101AndTheTableFillsAt808) {
  nobeast();
  int first = 0, full = 0;
  for (int frame = 1; frame <= 1200; frame++) {
    dobeasts();
    if (beasts == 1 && first == 0) first = frame;
    if (beasts == 8 && full == 0) full = frame;
    ASSERT_LE(beasts, 8);
    for (int b = 1; b <= beasts; b++) {
      ASSERT_GE(beax[b], 0);
      ASSERT_LE(beax[b], 303);
      ASSERT_GE(beay[b], 0);
      ASSERT_LE(beay[b], 183);
    }
  }
  EXPECT_EQ(first, 101);
  EXPECT_EQ(full, 808);
}

TEST_F(Beasts, AShotBeastLeavesTheOthersInOrderAndGivesEnergyUpTo319) {
  nobeast();
  for (int i = 0; i < 5; i++) newbeast();
  for (int b = 1; b <= 5; b++) {
    beax[b] = 50 * b;
    beay[b] = 100;
  }
  beax[3] = beax[2] + 4;  // the shot touches slots 2 and 3: only 2 goes
  x = 300;
  y = 0;
  energy = 317;
  canfire = false;
  fx = beax[2];
  fy = 100;
  drawbeasts();
  EXPECT_TRUE(canfire);
  EXPECT_EQ(energy, 319);
  EXPECT_EQ(beadestroy[2], 1);
  EXPECT_EQ(beadestroy[3], 0);

  const int kept[] = {beax[1], beax[3], beax[4], beax[5]};
  bwait = 50;
  dobeasts();
  ASSERT_EQ(beasts, 4);
  for (int b = 1; b <= 4; b++) EXPECT_NEAR(beax[b], kept[b - 1], 2) << "slot " << b;
}

TEST_F(Beasts, EachTouchingBeastTakesOnePointAndEnergyStopsAt0) {
  nobeast();
  newbeast();
  newbeast();
  for (int b = 1; b <= 2; b++) {
    beax[b] = 100 + b;
    beay[b] = 100;
  }
  x = 100;
  y = 105;
  canfire = true;
  energy = 3;
  drawbeasts();
  EXPECT_EQ(energy, 1);
  drawbeasts();
  EXPECT_EQ(energy, 0);
}

}  // namespace
