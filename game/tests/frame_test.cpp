// SPDX-License-Identifier: GPL-2.0-or-later
// The frame headless: colour cycling, debug keys, the way out of the intro, start-up problems.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include <unistd.h>

#include "colour_cycling.h"
#include "debug_mode.h"
#include "game_loop.h"
#include "game_state.h"
#include "hardware.h"
#include "resources.h"
#include "headless_game.h"
#include "level_source.h"
#include "levels.h"
#include "palette_preparation.h"
#include "test_datafile.h"
#include "zobraz.h"

using namespace nirk;

namespace {

RGB shown(int index) {
  RGB c;
  get_color(index, &c);
  return c;
}

using ColourCycling = HeadlessGame;

TEST_F(ColourCycling, ItemColoursFollowTheirTableAndRepeatEvery64Frames) {
  rolpal = 0;
  RGB history[300][7];
  for (int frame = 0; frame < 300; frame++) {
    cycle_colours();
    for (int i = 0; i < 7; i++) history[frame][i] = shown(32 + i);
  }
  for (int frame = 0; frame < 300; frame++) {
    const int c = (frame + 1) % 64;
    for (int i = 0; i < 7; i++) {
      const reserved_colour &rc = reserved_colours[i];
      ASSERT_EQ(history[frame][i].r, rc.red ? c : 0) << "entry " << rc.index << " frame " << frame;
      ASSERT_EQ(history[frame][i].g, rc.green ? c : 0) << "entry " << rc.index << " frame " << frame;
      ASSERT_EQ(history[frame][i].b, rc.blue ? c : 0) << "entry " << rc.index << " frame " << frame;
    }
  }
  EXPECT_EQ(rolpal, 300 % 256);
}

TEST_F(ColourCycling, CounterRunsOnThroughANewGame) {
  start_game_past_intro();
  rolpal = 60;
  for (int i = 0; i < 3; i++) play_frame();
  start_game_past_intro();
  EXPECT_EQ(rolpal, 63);
  play_frame();
  EXPECT_EQ(shown(34).r, 0);  // 64 % 64: the fade starts again from black
}

using DebugKeys = HeadlessGame;

TEST_F(DebugKeys, OffUntilF12OrDBGTogetherThenStaysOn) {
  DDBBGG = false;
  energy = 100;
  key[KEY_D] = 1;
  key[KEY_B] = 1;
  debug_loop();
  EXPECT_FALSE(DDBBGG);
  EXPECT_EQ(energy, 100);
  key[KEY_G] = 1;
  debug_loop();
  EXPECT_TRUE(DDBBGG);
  EXPECT_EQ(energy, 319);

  DDBBGG = false;
  key[KEY_D] = 0;
  key[KEY_B] = 0;
  key[KEY_G] = 0;
  key[KEY_F12] = 1;
  debug_loop();
  key[KEY_F12] = 0;
  energy = 5;
  debug_loop();
  EXPECT_TRUE(DDBBGG);
  EXPECT_EQ(energy, 319);
}

TEST_F(DebugKeys, DigitsShowEachBackground) {
  DDBBGG = true;
  BITMAP *const backgrounds[6] = {p1, p2, p3, p4, p5, p6};
  for (int i = 0; i < 6; i++) {
    key[KEY_1 + i] = 1;
    debug_loop();
    key[KEY_1 + i] = 0;
    for (int yy = 0; yy < 200; yy += 7)
      for (int xx = 0; xx < 320; xx += 5)
        ASSERT_EQ(getpixel(pz, xx, yy), getpixel(backgrounds[i], xx, yy)) << "key " << i + 1;
  }
}

TEST_F(DebugKeys, RoomKeysMoveOneRoomAndWaitForRelease) {
  start_game_past_intro();
  DDBBGG = true;
  const struct {
    int scancode, dx, dy;
  } moves[] = {{KEY_P, 1, 0}, {KEY_Z, 0, 1}, {KEY_I, -1, 0}, {KEY_Q, 0, -1}, {KEY_I, -1, 0}};
  for (const auto &move : moves) {
    const int room_x = lx, room_y = ly;
    key[move.scancode] = 1;
    on_wait = [sc = move.scancode](int n) {
      if (n == 3) key[sc] = 0;
    };
    waits = 0;
    debug_loop();
    EXPECT_EQ(lx, room_x + move.dx);
    EXPECT_EQ(ly, room_y + move.dy);
    EXPECT_EQ(waits, 3) << "waited until the key was let go";
  }
  EXPECT_EQ(lx, 0) << "rooms are not bounded";
  EXPECT_EQ(typlevelu, 1);
}

// Rooms (1, 1), (2, 1) and (3, 1) of a small world: a slab over a floor, a floor alone, nothing.
class RoomJumps : public HeadlessGame {
 protected:
  void SetUp() override {
    HeadlessGame::SetUp();
    std::string source = "char # tile 0 0\n";
    for (const char *room : {"1 1", "2 1"}) {
      source += std::string("room ") + room + " material 0\ngrid\n";
      for (int row = 0; row < 12; row++)
        source += room[0] == '1' && row >= 5 && row <= 7 ? "...#######..........\n" : "....................\n";
      source += "####################\n";
    }
    std::string error;
    ASSERT_TRUE(compile_level_source(source, world_, error)) << error;
    level_table = world_.data();
    start_game_past_intro();
    DDBBGG = true;
  }
  void TearDown() override {
    level_table = SCT;
    HeadlessGame::TearDown();
  }
  static void jump(int scancode) {
    key[scancode] = 1;
    on_wait = [scancode](int) { key[scancode] = 0; };
    debug_loop();
  }
  std::vector<unsigned char> world_;
};

TEST_F(RoomJumps, TheFigureLandsOnTheNearestFreePlaceWithGroundBelow) {
  const struct {
    const char *what;
    int from_lx, from_x, from_y, scancode, to_x, to_y;
  } cases[] = {
      {"inside the slab: onto it", 2, 100, 100, KEY_I, 100, 64},
      {"under the slab: onto the floor", 2, 60, 150, KEY_I, 60, 176},
      {"in the air: down onto the floor", 1, 200, 20, KEY_P, 200, 176},
      {"no ground in the room: where it was", 2, 200, 20, KEY_P, 200, 20},
  };
  for (const auto &c : cases) {
    lx = static_cast<signed char>(c.from_lx);
    ly = 1;
    loadlev();
    x = c.from_x;
    y = c.from_y;
    skok = true;
    ssmer = 1;
    jump(c.scancode);
    EXPECT_EQ(x, c.to_x) << c.what;
    EXPECT_EQ(y, c.to_y) << c.what;
    EXPECT_FALSE(skok) << c.what;
    EXPECT_EQ(ssmer, 0) << c.what;
  }
}
TEST_F(DebugKeys, KEndsTheGameAtTheEndOfTheFrame) {
  start_game_past_intro();
  DDBBGG = true;
  key[KEY_K] = 1;
  on_wait = [](int) {
    key[KEY_K] = 0;
    key[KEY_SPACE] = !key[KEY_SPACE];  // the death screen waits for Space down and up
  };
  EXPECT_EQ(play_frame(), frame_end::new_game);
  EXPECT_EQ(energy, 0);
}

using Frame = HeadlessGame;

TEST_F(Frame, EscHeldThroughTheIntroQuitsAfterOneFrame) {
  on_wait = [](int n) {
    if (n == 5) key[KEY_ESC] = 1;
  };
  start_game();
  EXPECT_EQ(waits, 5);
  EXPECT_EQ(energy, 319);
  EXPECT_EQ(lx, 1);
  EXPECT_EQ(ly, 1);
  EXPECT_EQ(play_frame(), frame_end::quit);
}

TEST_F(Frame, TheSpaceThatLeavesTheIntroDoesNotFire) {
  on_wait = [](int n) {
    if (n == 5) key[KEY_SPACE] = 1;
  };
  start_game();
  on_wait = nullptr;
  for (int frame = 0; frame < 10; frame++) {
    play_frame();
    ASSERT_TRUE(canfire) << "frame " << frame << ": Space still held from the intro";
  }
  key[KEY_SPACE] = 0;
  play_frame();
  key[KEY_SPACE] = 1;
  play_frame();
  EXPECT_FALSE(canfire) << "pressed again, it fires";
}

TEST_F(Frame, FrameShowsBackgroundRoomAndStatusPanel) {
  start_game_past_intro();
  play_frame();
  zobraz();  // the frame's own picture was composed before the figure moved
  int tile_pixels = 0;
  for (int yy = 0; yy < 200; yy++)
    for (int xx = 0; xx < 320; xx++) {
      const int tile = getpixel(vram, xx, yy);
      ASSERT_EQ(getpixel(screen, xx, yy), tile != 0 ? tile : getpixel(pz, xx, yy)) << xx << "," << yy;
      tile_pixels += tile != 0;
    }
  EXPECT_GT(tile_pixels, 1000) << "room (1, 1) has its tiles";
  // The full bar up to the energy, the empty one after it; the first slot's frame is colour 15.
  energy = 100;
  zobraz();
  EXPECT_EQ(getpixel(screen, 10, 205), getpixel(pstav, 10, 5));
  EXPECT_EQ(getpixel(screen, 300, 205), getpixel(pstav, 300, 45));
  EXPECT_EQ(getpixel(screen, 120, 210), 15);
}

TEST(StartUpProblems, MissingDataFileOrPictureIsNamed) {
  namespace fs = std::filesystem;
  ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
  set_color_depth(8);
  screen = create_bitmap(320, 240);
  const fs::path dir = fs::temp_directory_path() / ("start_up_problems_" + std::to_string(getpid()));
  fs::create_directories(dir);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  const struct {
    test_datafile_options options;
    bool write;
    const char *message;
  } cases[] = {
      {{}, false, "cannot load nirkz.dat from the current directory"},
      {{.strip_jpeg = false}, true, "cannot read the 320 x 1800 picture nirkz.dat#NK_GR_JPG"},
      {{.intro_jpeg = false}, true, "cannot read the 320 x 400 picture nirkz.dat#NK_IN_JPG"},
      {{.objects = 12}, true, "nirkz.dat holds 14 objects, the game needs 25"},
  };
  for (const auto &c : cases) {
    fs::remove(dir / "nirkz.dat");
    if (c.write) {
      ASSERT_TRUE(write_test_datafile(dir.string(), c.options));
    }
    // With none here, the data file beside this program (the build's own) is taken instead.
    const bool shipped = !c.write && fs::exists(data_file_path());
    EXPECT_EQ(load_resources(), shipped ? "" : c.message);
    unload_resources();
  }
  destroy_bitmap(screen);
  screen = nullptr;
  fs::remove_all(dir);
}

}  // namespace
