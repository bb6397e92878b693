// The won game that world_solver found, replayed through the real frame loop with the
// beasts on, from the intro to the victory screen in room (8, 8).
#include <gtest/gtest.h>

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

#include "game_loop.h"
#include "beasts.h"
#include "game_state.h"
#include "hardware.h"
#include "input_state.h"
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

TEST(WonGame, ReplayReachesTheVictoryScreenThroughTheFrameLoop) {
  // world_solver writes the file; without it nothing proves the map can be won.
  unsigned seed = 1;
  std::vector<replay_run> runs;
  std::string error;
  ASSERT_TRUE(read_replay_file(WON_GAME_REPLAY, seed, runs, error)) << error << " (world_solver writes it)";
  EXPECT_EQ(seed, 0u) << "the solver's games start as the game does, from srand(0)";

  ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
  set_color_depth(8);
  ASSERT_EQ(chdir(DATA_DIR), 0);
  screen = create_bitmap(320, 240);
  zvuk = false;
  vsync_wait = press_through_screens;
  ASSERT_EQ(load_resources(), "");

  srand(seed);
  start_game();
  key[KEY_ENTER] = 0;
  start_replay(runs);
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
  unload_resources();
}

}  // namespace
