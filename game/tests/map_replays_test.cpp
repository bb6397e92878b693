// SPDX-License-Identifier: GPL-2.0-or-later
// Replays on the real map through the real frame loop, beasts on: the won game that
// world_solver found reaches the victory screen; holding Up and a direction against a wall
// does not climb it; under the earlier falling rule, the way the solver names as breaking
// a rule does break it.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "beasts.h"
#include "game_loop.h"
#include "game_state.h"
#include "hardware.h"
#include "input_state.h"
#include "player.h"
#include "primitives.h"

using namespace nirk;

namespace {

// Enter leaves the intro; Space, pressed and let go across two waits, leaves the end screen.
void press_through_screens() {
  key[KEY_ENTER] = 1;
  key[KEY_SPACE] = !key[KEY_SPACE];
}

// With SCREENSHOT_DIR set, the frames worth looking at are saved there as BMP files:
// the first frame in a room of each type, the first frame with three beasts, the victory.
void save_screen(const std::string &name) {
  if (const char *dir = std::getenv("SCREENSHOT_DIR"))
    save_bitmap((std::string(dir) + "/" + name + ".bmp").c_str(), screen, pal);
}

bool victory_on_screen() {
  for (int row = 0; row <= 56; row++)
    for (int col = 0; col < 320; col++) {
      const int p = getpixel(mess, col, row);
      if (p != 0 && getpixel(screen, col, row) != p) return false;
    }
  return true;
}

class MapReplays : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(8);
    ASSERT_EQ(chdir(DATA_DIR), 0);
    screen = create_bitmap(320, 240);
    zvuk = false;
    vsync_wait = press_through_screens;
    ASSERT_EQ(load_resources(), "");
  }
  static void TearDownTestSuite() { unload_resources(); }

  // A new game past the intro, as the first game of the program starts, replaying `runs`.
  static void start(unsigned seed, const std::vector<replay_run> &runs) {
    srand(seed);
    vyskocil = preskocil = ssmer = 0;
    start_game();
    key[KEY_ENTER] = 0;
    start_replay(runs);
  }

  static std::vector<replay_run> read(const std::string &path, unsigned &seed) {
    std::vector<replay_run> runs;
    std::string error;
    EXPECT_TRUE(read_replay_file(path, seed, runs, error)) << error << " (world_solver writes it)";
    return runs;
  }
};

TEST_F(MapReplays, TheWonGameReachesTheVictoryScreen) {
  unsigned seed = 1;
  const std::vector<replay_run> runs = read(WON_GAME_REPLAY, seed);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(seed, 0u) << "the solver's games start as the game does, from srand(0)";
  start(seed, runs);
  int frames = 0, lowest_energy = energy;
  bool type_seen[7] = {}, beasts_seen = false;
  int type_to_save = 0;
  frame_end end = frame_end::play_on;
  while (end == frame_end::play_on && frames < 30000) {
    end = play_frame();
    frames++;
    lowest_energy = std::min(lowest_energy, energy);
    // A room change clears the screen after the frame was shown: save the next frame.
    if (type_to_save > 0) save_screen("room_type" + std::to_string(type_to_save));
    type_to_save = 0;
    if (end == frame_end::play_on && !type_seen[typlevelu] && y > 100) {
      type_seen[typlevelu] = true;
      type_to_save = typlevelu;
    }
    if (!beasts_seen && beasts >= 3) {
      beasts_seen = true;
      save_screen("beasts");
    }
  }
  save_screen("end");
  ASSERT_EQ(end, frame_end::new_game) << "after " << frames << " frames in room (" << int(lx) << ", " << int(ly)
                                      << ") at (" << x << ", " << y << ")";
  EXPECT_EQ(lx, 8);
  EXPECT_EQ(ly, 8);
  EXPECT_TRUE(zbran && klic && klic2 && klic3 && zamek && zamek2 && zamek3);
  EXPECT_GT(energy, 0);
  EXPECT_TRUE(victory_on_screen());
  std::printf("won in %d frames; energy at its lowest %d, at the end %d\n", frames, lowest_energy, energy);
}

TEST_F(MapReplays, UpAndLeftHeldAgainstTheWestWallJumpsButDoesNotClimb) {
  // Land in (1, 1), walk to its west wall, then hold Up and Left together. Under the earlier
  // falling rule the figure climbed the wall; it must still do so there, or the game proves nothing.
  for (bool earlier_rule : {false, true}) {
    blocked_drift_is_ground = earlier_rule;
    start(0, {{150, {}}, {80, {false, false, true, false, false}}, {300, {true, false, true, false, false}}, {140, {}}});
    int floor_y = 0, highest = 200;
    for (int frame = 0; frame < 670; frame++) {
      ASSERT_EQ(play_frame(), frame_end::play_on);
      if (frame == 229) floor_y = y;
      if (frame >= 230) highest = std::min(highest, y);
    }
    blocked_drift_is_ground = false;
    EXPECT_EQ(floor_y, 152) << "the figure stands on the floor of (1, 1) before it jumps";
    if (earlier_rule) {
      EXPECT_LT(highest, floor_y - 41) << "the earlier rule climbs";
      continue;
    }
    EXPECT_EQ(highest, floor_y - 41) << "no higher than one jump";
    EXPECT_EQ(lx, 1);
    EXPECT_EQ(ly, 1);
    EXPECT_EQ(y, floor_y) << "the figure ends on the floor";
    ASSERT_EQ(play_frame(), frame_end::play_on);
    EXPECT_EQ(y, floor_y) << "and stands there";
  }
}

TEST_F(MapReplays, UnderTheEarlierFallingRuleTheNamedWayPassesLock1Closed) {
  unsigned seed = 1;
  std::vector<replay_run> runs = read(BREACH_REPLAY, seed);
  ASSERT_FALSE(runs.empty());
  blocked_drift_is_ground = true;
  start(seed, runs);
  bool passed = false;
  for (int frame = 0; frame < 30000 && !replay_finished() && !passed; frame++) {
    ASSERT_EQ(play_frame(), frame_end::play_on) << "frame " << frame;
    passed = ly == 8 && lx >= 6 && !zamek;
  }
  blocked_drift_is_ground = false;
  EXPECT_TRUE(passed) << "the replay ends in room (" << int(lx) << ", " << int(ly) << ") at (" << x << ", " << y << ")";
}

}  // namespace
