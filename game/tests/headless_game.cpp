// SPDX-License-Identifier: GPL-2.0-or-later
// A headless game for tests: memory bitmaps, a stand-in data file, scripted frame waits.
#include "headless_game.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "game_loop.h"
#include "game_state.h"
#include "hardware.h"
#include "primitives.h"
#include "test_datafile.h"

namespace fs = std::filesystem;

std::function<void(int)> HeadlessGame::on_wait;
int HeadlessGame::waits;
std::string HeadlessGame::dir;

namespace {

void scripted_wait() {
  HeadlessGame::waits++;
  if (HeadlessGame::on_wait) HeadlessGame::on_wait(HeadlessGame::waits);
}

}  // namespace


void HeadlessGame::SetUpTestSuite() {
  ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
  set_color_depth(8);
  dir = (fs::temp_directory_path() / ("headless_game_" + std::to_string(getpid()))).string();
  fs::create_directories(dir);
  ASSERT_TRUE(write_test_datafile(dir));
  ASSERT_EQ(chdir(dir.c_str()), 0);
  screen = create_bitmap(320, 240);
  nirk::vsync_wait = scripted_wait;
  nirk::zvuk = false;
  ASSERT_EQ(nirk::load_resources(), "");
}

void HeadlessGame::TearDownTestSuite() {
  nirk::unload_resources();
  destroy_bitmap(screen);
  screen = nullptr;
  fs::remove_all(dir);
}

void HeadlessGame::SetUp() {
  std::memset(const_cast<char *>(key), 0, KEY_MAX);
  on_wait = nullptr;
  waits = 0;
}

void HeadlessGame::TearDown() { std::memset(const_cast<char *>(key), 0, KEY_MAX); }

void HeadlessGame::start_game_past_intro() {
  on_wait = [](int) { key[KEY_ENTER] = 1; };
  nirk::start_game();
  key[KEY_ENTER] = 0;
  on_wait = nullptr;
}
