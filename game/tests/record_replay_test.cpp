// SPDX-License-Identifier: GPL-2.0-or-later
// A game recorded from the keyboard plays back frame for frame from its file, beasts and
// ambient sounds drawing from rand() alike, while the keyboard says something else.
#include <allegro.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "beasts.h"
#include "game_loop.h"
#include "game_state.h"
#include "headless_game.h"
#include "input_state.h"

using namespace nirk;

namespace {

struct moment {
  int lx, ly, x, y, energy, beasts, first_beast_x, first_beast_y;
  bool operator==(const moment &) const = default;
};

moment now() { return {lx, ly, x, y, energy, beasts, beasts > 0 ? beax[1] : -1, beasts > 0 ? beay[1] : -1}; }

// Held keys that change every few frames: walks both ways, jumps, fires.
void press(int frame, int salt) {
  const int k = (frame / 23 + salt) % 6;
  key[KEY_LEFT] = k == 1 || k == 4;
  key[KEY_RIGHT] = k == 2 || k == 5;
  key[KEY_UP] = k >= 3 && frame % 7 == 0;
  key[KEY_SPACE] = k == 0 || frame % 11 == 0;
}

void fresh_game(unsigned seed) {
  srand(seed);
  vyskocil = preskocil = ssmer = 0;  // jump counters survive a new game; both runs start alike
  HeadlessGame::start_game_past_intro();
}

using RecordReplay = HeadlessGame;

TEST_F(RecordReplay, ARecordedGameReplaysFrameForFrameWhateverTheKeyboardSays) {
  constexpr int frames = 1500;
  constexpr unsigned seed = 4242;
  const std::string path = dir + "/game.replay";

  fresh_game(seed);
  start_recording();
  std::vector<moment> recorded;
  for (int f = 0; f < frames && play_frame() == frame_end::play_on; f++) {
    recorded.push_back(now());
    press(f, 0);
  }
  stop_recording();
  ASSERT_TRUE(write_replay_file(path, seed, recorded_runs()));
  ASSERT_GT(recorded.back().beasts, 0) << "the script must last long enough to meet beasts";

  unsigned read_seed = 0;
  std::vector<replay_run> runs;
  std::string error;
  ASSERT_TRUE(read_replay_file(path, read_seed, runs, error)) << error;
  EXPECT_EQ(read_seed, seed);

  fresh_game(read_seed);
  start_replay(runs);
  std::vector<moment> replayed;
  for (int f = 0; f < frames && play_frame() == frame_end::play_on; f++) {
    replayed.push_back(now());
    press(f, 3);  // other keys than the recorded ones
  }
  EXPECT_TRUE(replay_finished());
  ASSERT_EQ(replayed.size(), recorded.size());
  for (size_t f = 0; f < recorded.size(); f++)
    ASSERT_TRUE(replayed[f] == recorded[f]) << "frame " << f << ": replayed (" << replayed[f].x << ", " << replayed[f].y
                                            << ") recorded (" << recorded[f].x << ", " << recorded[f].y << ")";
  for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_SPACE}) key[k] = 0;
}

TEST(ReplayFile, SeedLineAndBadFiles) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("replay_file_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  struct file_case {
    const char *text;
    bool ok;
    unsigned seed;
    size_t runs;
  };
  const file_case cases[] = {
      {"# no seed line: the game's own seed\n10 -\n5 UR\n", true, 0, 2},
      {"# comment\nseed 77\n10 -\n", true, 77, 1},
      {"seed 4294967295\n1 F\n", true, 4294967295u, 1},
      {"seed\n10 -\n", false, 0, 0},
      {"seed -3\n10 -\n", false, 0, 0},
      {"seed 1 2\n10 -\n", false, 0, 0},
      {"seed 4294967296\n10 -\n", false, 0, 0},
      {"10 -\nseed 5\n", false, 0, 0},  // the seed comes first
      {"10 X\n", false, 0, 0},
  };
  for (const file_case &c : cases) {
    const std::string path = (dir / "f.replay").string();
    FILE *f = fopen(path.c_str(), "wb");
    fputs(c.text, f);
    fclose(f);
    unsigned seed = 99;
    std::vector<replay_run> runs;
    std::string error;
    EXPECT_EQ(read_replay_file(path, seed, runs, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(seed, c.seed) << c.text;
      EXPECT_EQ(runs.size(), c.runs) << c.text;
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
  unsigned seed = 0;
  std::vector<replay_run> runs;
  std::string error;
  EXPECT_FALSE(read_replay_file((dir / "missing.replay").string(), seed, runs, error));
  std::filesystem::remove_all(dir);
}

}  // namespace
