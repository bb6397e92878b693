// SPDX-License-Identifier: GPL-2.0-or-later
// The player's rules on hand-made room masks: the jump and its drift, ceilings, walls,
// falling, the shot, locks and keys, the status icons, the death iris, room changes and
// the end room.
#include <gtest/gtest.h>

#include <vector>

#include "game_loop.h"
#include "game_state.h"
#include "headless_game.h"
#include "input_state.h"
#include "levels.h"
#include "player.h"
#include "status_panel.h"

using namespace nirk;

namespace {

constexpr controls none{};
constexpr controls up{true, false, false, false, false};
constexpr controls left{false, false, true, false, false};
constexpr controls right{false, false, false, true, false};
constexpr controls up_right{true, false, false, true, false};

class PlayerRules : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    clear_to_color(vram, 0);
    clear_to_color(vrammask, 0);
    klic = zamek = zbran = klic2 = zamek2 = klic3 = zamek3 = false;
    skok = false;
    vyskocil = preskocil = ssmer = 0;
    canfire = true;
    input = none;
  }

  static void solid(int x0, int y0, int x1, int y1, int value = 1) { rectfill(vrammask, x0, y0, x1, y1, value); }

  // Puts the figure at (px, py) as a room entry does.
  static void place(int px, int py) {
    x = px;
    y = py;
    get(poz);
    bput(fig, 1);
  }

  static void step(const controls &c, int frames = 1) {
    for (int i = 0; i < frames; i++) {
      input = c;
      player_step();
    }
  }
};

TEST_F(PlayerRules, AJumpRises41FramesAndDriftsWhilePreskocilLasts) {
  solid(0, 166, 319, 199);  // a floor: the figure stands at y 150
  place(100, 150);
  step(up_right);  // take-off: the jump starts, nothing moves yet
  EXPECT_TRUE(skok);
  int rising = 0, drifting = 0, lowest_y = y;
  for (int frame = 0; frame < 200; frame++) {
    const int before_x = x, before_y = y;
    step(none);
    rising += y < before_y;
    drifting += x == before_x + 1;
    lowest_y = std::min(lowest_y, y);
  }
  EXPECT_EQ(rising, 41);
  EXPECT_EQ(lowest_y, 150 - 41);
  EXPECT_EQ(drifting, 73);
  EXPECT_EQ(x, 173);
  EXPECT_EQ(y, 150) << "the figure lands on the floor again";
  EXPECT_EQ(ssmer, 0);
}

TEST_F(PlayerRules, ACeilingEndsTheJumpAndTheFigureStepsBack) {
  solid(0, 166, 319, 199);
  solid(0, 120, 319, 129);  // the figure's top may reach y 130
  place(100, 150);
  step(up_right);
  for (int frame = 0; frame < 60 && skok; frame++) {
    const int before_x = x;
    step(none);
    if (!skok) {
      EXPECT_EQ(y, 130);
      EXPECT_EQ(x, before_x - 1) << "the hit takes back this frame's drift";
    }
  }
  EXPECT_FALSE(skok);
  EXPECT_LT(vyskocil, 41 - 19);
}

TEST_F(PlayerRules, WalkingStopsAtWallsAndFallingTakesNoControl) {
  struct walk_case {
    controls held;
    int wall_from, wall_to, stop_x;
  };
  const walk_case cases[] = {{right, 130, 140, 114}, {left, 60, 70, 71}};
  for (const walk_case &c : cases) {
    SetUp();
    solid(0, 166, 319, 199);
    solid(c.wall_from, 0, c.wall_to, 165);
    place(100, 150);
    step(c.held, 40);
    EXPECT_EQ(x, c.stop_x);
    EXPECT_EQ(y, 150);
  }

  SetUp();
  place(100, 20);  // nothing below
  step(left, 10);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 30);
}

TEST_F(PlayerRules, AWallThatStopsTheDriftIsNoGround) {
  struct wall_case {
    const char *side;
    controls held;
    int wall_from, wall_to, start_x, against_x;
  };
  const controls up_left{true, false, true, false, false};
  const wall_case cases[] = {{"right", up_right, 130, 140, 110, 114}, {"left", up_left, 60, 70, 75, 71}};
  for (const wall_case &c : cases) {
    SetUp();
    solid(0, 166, 319, 199);
    solid(c.wall_from, 0, c.wall_to, 165);
    place(c.start_x, 150);
    // Held against the wall, each jump rises 41 pixels and comes down to the floor again.
    int highest = 150;
    for (int frame = 0; frame < 400; frame++) {
      step(c.held);
      highest = std::min(highest, y);
    }
    EXPECT_EQ(highest, 150 - 41) << c.side;
    EXPECT_EQ(x, c.against_x) << c.side;

    // Let go at the top of a jump: the figure slides down the wall, one pixel every frame.
    for (int frame = 0; frame < 100 && (!skok || vyskocil > 0); frame++) step(c.held);
    ASSERT_TRUE(skok && vyskocil == 0) << c.side << ": a jump at its top";
    EXPECT_GT(preskocil, 0) << c.side << ": the drift still lasts";
    for (int at = y; y < 150; at = y) {
      step(none);
      ASSERT_EQ(y, at + 1) << c.side;
      ASSERT_EQ(x, c.against_x) << c.side;
    }
    step(none);
    EXPECT_EQ(y, 150) << c.side << ": it stands on the floor";
    EXPECT_EQ(ssmer, 0) << c.side;
  }
}

TEST_F(PlayerRules, TheShotGoesWhereTheControlsPoint) {
  struct shot_case {
    const char *held;
    controls c;
    int fsx, fsy;
  };
  const shot_case cases[] = {
      {"none", {false, false, false, false, true}, 0, 3},  {"up", {true, false, false, false, true}, 0, -3},
      {"down", {false, true, false, false, true}, 0, 3},   {"up and down", {true, true, false, false, true}, 0, 3},
      {"left", {false, false, true, false, true}, -3, 0},  {"right", {false, false, false, true, true}, 3, 0},
      {"up and right", {true, false, false, true, true}, 3, -3}, {"left and right", {false, false, true, true, true}, 3, 0},
  };
  for (const shot_case &c : cases) {
    SetUp();
    solid(0, 166, 319, 199);
    place(100, 150);
    step(c.c);
    EXPECT_FALSE(canfire) << c.held;
    EXPECT_EQ(fsx, c.fsx) << c.held;
    EXPECT_EQ(fsy, c.fsy) << c.held;
    EXPECT_EQ(fx, 100 + c.fsx) << c.held << ": the shot flies in its first frame";
    EXPECT_EQ(fy, 150 + c.fsy) << c.held;
  }
}

TEST_F(PlayerRules, OneShotAtATimeUntilItLeavesTheRoom) {
  const controls fire_right{false, false, false, true, true};
  solid(0, 166, 319, 199);
  place(288, 150);
  step(fire_right);
  EXPECT_EQ(fx, 291);
  std::vector<int> flight;
  while (!canfire && flight.size() < 20) {
    step(fire_right);  // fire held: no second shot while this one flies
    flight.push_back(fx);
  }
  EXPECT_EQ(flight, (std::vector<int>{294, 297, 300, 303, 306, 309, 312, 315, 318, 321}));
  const int fired_from = x;  // the shot starts before the figure walks on
  step(fire_right);
  EXPECT_FALSE(canfire) << "the next shot goes in the frame after";
  EXPECT_EQ(fx, fired_from + 3);

  SetUp();
  solid(0, 166, 319, 199);
  place(100, 150);
  const controls fire_down{false, true, false, false, true};
  step(fire_down);
  int frames = 1;
  while (!canfire && frames < 30) {
    step(none);
    frames++;
  }
  EXPECT_EQ(fy, 186) << "the shot is gone once fy passes 183";
}

TEST_F(PlayerRules, ALockStopsTheFigureUntilItsKeyIsHeld) {
  for (bool key_held : {false, true}) {
    SetUp();
    solid(0, 150, 319, 199);
    solid(130, 134, 145, 149, 33);  // lock 1 in the way
    solid(10, 10, 20, 20, 33);      // more of lock 1 elsewhere in the room
    klic = key_held;
    place(100, 134);
    RGB flash{};
    on_wait = [&](int) { get_color(0, &flash); };
    step(right, 40);
    on_wait = nullptr;
    RGB after;
    get_color(0, &after);
    if (!key_held) {
      EXPECT_EQ(x, 114);
      EXPECT_FALSE(zamek);
      EXPECT_EQ(getpixel(vrammask, 15, 15), 33);
      EXPECT_EQ(waits, 0);
    } else {
      EXPECT_EQ(x, 140) << "the opened lock is no longer solid";
      EXPECT_TRUE(zamek);
      EXPECT_EQ(getpixel(vrammask, 15, 15), 0) << "the lock is gone from the whole room";
      EXPECT_EQ(getpixel(vrammask, 140, 140), 0);
      EXPECT_EQ(waits, 1) << "one frame of flash";
      EXPECT_EQ(flash.g, 63);
      EXPECT_EQ(flash.r + flash.b, 0);
      EXPECT_EQ(after.r + after.g + after.b, 0);
    }
  }
}

TEST_F(PlayerRules, HeldKeysAndTheWeaponShowTheirIconsButOpenedLocksDoNot) {
  energy = 200;
  initstatus();
  BITMAP *plain = create_bitmap(320, 240);
  blit(vram2, plain, 0, 0, 0, 0, 320, 240);
  zamek = zamek2 = zamek3 = true;
  initstatus();
  for (int py = 200; py < 240; py++)
    for (int px = 0; px < 320; px++) ASSERT_EQ(getpixel(vram2, px, py), getpixel(plain, px, py));

  struct icon {
    bool *flag;
    int source_x, slot_x;
  };
  const icon icons[] = {{&klic, 128, 121}, {&klic2, 176, 141}, {&klic3, 208, 161}, {&zbran, 160, 181}};
  for (const icon &i : icons) {
    *i.flag = true;
    initstatus();
    int shown = 0;
    for (int j = 0; j < 16; j++)
      for (int k = 0; k < 16; k++) {
        const int p = getpixel(m, i.source_x + k, 80 + j);
        const int want = p != 0 ? p : getpixel(plain, i.slot_x + k, 211 + j);
        ASSERT_EQ(getpixel(vram2, i.slot_x + k, 211 + j), want);
        shown += p != 0;
      }
    EXPECT_GT(shown, 0);
    *i.flag = false;
  }
  destroy_bitmap(plain);
}

TEST_F(PlayerRules, EnergyAt0ClosesTheIrisOnTheFigureAndShowsTheDeathScreen) {
  start_game_past_intro();
  x = 100;
  y = 50;
  energy = 0;
  on_wait = [](int w) {
    if (w > 330) key[KEY_SPACE] = !key[KEY_SPACE];
  };
  EXPECT_EQ(play_frame(), frame_end::new_game);
  EXPECT_GE(waits, 320) << "the iris takes 319 frames";
  for (auto [px, py] : {std::pair{0, 0}, {319, 199}, {108, 58}, {250, 20}, {5, 100}})
    EXPECT_EQ(getpixel(screen, px, py), 0) << px << ", " << py;
  int death_pixels = 0;
  for (int row = 171; row <= 195; row++)
    for (int col = 0; col < 320; col++)
      if (int p = getpixel(mess, col, row); p != 0) {
        ASSERT_EQ(getpixel(screen, col, row - 171 + 112), p);
        death_pixels++;
      }
  EXPECT_GT(death_pixels, 0);
}

TEST_F(PlayerRules, EdgesAndCornersLeadIntoTheNeighbouringRooms) {
  struct edge_case {
    int x, y, lx, ly, new_x, new_y;
  };
  const edge_case cases[] = {
      {0, 100, 2, 3, 303, 100}, {304, 100, 4, 3, 1, 100}, {150, 0, 3, 2, 150, 183},
      {150, 184, 3, 4, 150, 1}, {304, 184, 4, 4, 1, 1},   {0, 0, 2, 2, 303, 183},
  };
  for (const edge_case &c : cases) {
    lx = 3;
    ly = 3;
    loadlev();
    place(c.x, c.y);
    change_room();
    EXPECT_EQ(lx, c.lx) << c.x << ", " << c.y;
    EXPECT_EQ(ly, c.ly) << c.x << ", " << c.y;
    EXPECT_EQ(x, c.new_x) << c.x << ", " << c.y;
    EXPECT_EQ(y, c.new_y) << c.x << ", " << c.y;
  }
}

TEST_F(PlayerRules, TheMapsOuterEdgesHoldTheFigureInside) {
  struct edge_case {
    int from_lx, from_ly, x, y, lx, ly, new_x, new_y;
  };
  const edge_case cases[] = {
      {8, 3, 304, 100, 8, 3, 303, 100}, {1, 3, 0, 100, 1, 3, 1, 100},   {4, 1, 150, 0, 4, 1, 150, 1},
      {3, 8, 150, 184, 3, 8, 150, 183}, {8, 4, 304, 184, 8, 5, 303, 1}, {1, 1, 0, 0, 1, 1, 1, 1},
  };
  for (const edge_case &c : cases) {
    lx = static_cast<signed char>(c.from_lx);
    ly = static_cast<signed char>(c.from_ly);
    loadlev();
    place(c.x, c.y);
    EXPECT_TRUE(leaves_map()) << c.from_lx << ", " << c.from_ly << " at " << c.x << ", " << c.y;
    change_room();
    EXPECT_EQ(lx, c.lx) << c.from_lx << ", " << c.from_ly << " at " << c.x << ", " << c.y;
    EXPECT_EQ(ly, c.ly) << c.from_lx << ", " << c.from_ly << " at " << c.x << ", " << c.y;
    EXPECT_EQ(x, c.new_x) << c.from_lx << ", " << c.from_ly << " at " << c.x << ", " << c.y;
    EXPECT_EQ(y, c.new_y) << c.from_lx << ", " << c.from_ly << " at " << c.x << ", " << c.y;
  }
}

TEST_F(PlayerRules, JumpsUnderALowCeilingDoNotPushTheFigureIntoAWall) {
  // A pocket exactly the figure's height against a wall on its right, as under a hanging
  // stone beside an outer wall: each jump up-left hits the ceiling in its first frame.
  solid(0, 64, 319, 199);    // floor: the figure stands at y 48
  solid(0, 0, 319, 47);      // ceiling just above its head
  solid(288, 0, 319, 199);   // the wall
  place(272, 48);
  const controls up_left{true, false, true, false, false};
  for (int jump = 0; jump < 40; jump++) {
    step(up_left);
    step(none, 100);
    ASSERT_LE(x, 272) << "jump " << jump << ": the figure is inside the wall";
    ASSERT_EQ(y, 48);
  }
}

TEST_F(PlayerRules, TheEndRoomWinsOnlyWithTheWeapon) {
  for (bool weapon : {true, false}) {
    lx = 7;
    ly = 8;
    loadlev();
    place(304, 100);
    zbran = weapon;
    newgame = false;
    on_wait = [](int) { key[KEY_SPACE] = !key[KEY_SPACE]; };
    change_room();
    on_wait = nullptr;
    EXPECT_TRUE(newgame);
    const int first = weapon ? 0 : 58, last = weapon ? 56 : 143;
    int shown = 0;
    for (int row = first; row <= last; row++)
      for (int col = 0; col < 320; col++)
        if (int p = getpixel(mess, col, row); p != 0) {
          ASSERT_EQ(getpixel(screen, col, row - first), p) << (weapon ? "victory" : "failure");
          shown++;
        }
    EXPECT_GT(shown, 0);
  }
  newgame = false;
  zbran = false;
}

}  // namespace
