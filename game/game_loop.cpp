// SPDX-License-Identifier: GPL-2.0-or-later
// The program's outer loop (intro, new game, play, end) and the frame loop.
#include "game_loop.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "ambient.h"
#include "beasts.h"
#include "quit_request.h"
#include "colour_cycling.h"
#include "command_line.h"
#include "debug_mode.h"
#include "game_state.h"
#include "hardware.h"
#include "input_state.h"
#include "levels.h"
#include "player.h"
#include "primitives.h"
#include "resources.h"
#include "screens.h"
#include "sound.h"
#include "zobraz.h"

namespace nirk {

namespace {

void reset_player() {
  energy = 319;
  canfire = true;
  fbit = 0;
  newgame = false;
  klic = zamek = zbran = klic2 = zamek2 = klic3 = zamek3 = false;
  nahoru = vlevo = vpravo = dolu = false;
  sfxtimer = 0;
  pw = 0;
  poloha = 0;
  next();
  lx = 1;
  ly = 1;
  x = 100;
  y = 10;
  loadlev();
  get(poz);
  bput(fig, 1);
  skok = false;
}

void death_sequence() {
  stop_music();
  play_music(mgov);
  play_sfx(sfx_death);
  gameover();
  free_screen();
  wait_for_space();
  hold_screen();
  stop_sfx(sfx_ambience);
  stop_music();
}

}  // namespace

void start_game(bool with_intro) {
  stop_sfx(sfx_ambience);
  free_screen();
  cls();
  if (with_intro) {
    play_music(mint);
    intro();
    hold_back_fire();
    stop_music();
  } else {
    hold_screen();
  }
  reset_player();
  play_music(mgam);
}

frame_end play_frame() {
  dobeasts();
  debug_loop();
  getkeys();
  synchr();
  zobraz();
  cycle_colours();
  sample_controls();
  player_step();
  change_room();
  ambient_timer();
  if (energy == 0) death_sequence();
  if (newgame) return frame_end::new_game;
  if (key[KEY_ESC] || quit_requested()) return frame_end::quit;
  return frame_end::play_on;
}

int gamecode() {
  unsigned seed = 0;
  std::vector<replay_run> replayed;
  const bool replaying = !replay_path.empty();
  if (std::string error; replaying && !read_replay_file(replay_path, seed, replayed, error)) {
    std::fprintf(stderr, "nirk: %s\n", error.c_str());
    return 1;
  }
  // Found out now rather than after a whole game; the file is written when the game ends.
  if (!record_path.empty() && !std::ofstream(record_path, std::ios::app)) {
    std::fprintf(stderr, "nirk: cannot write the recording %s\n", record_path.c_str());
    return 1;
  }
  srand(seed);
  if (!inithardware()) return 1;
  int exit_code = 0;
  for (bool first_game = true;; first_game = false) {
    const bool recording = first_game && !record_path.empty();
    start_game(!replaying);
    if (replaying) start_replay(replayed);
    if (recording) start_recording();
    frame_end end;
    do end = play_frame();
    while (end == frame_end::play_on && !(replaying && replay_finished()));
    if (recording) {
      stop_recording();
      if (!write_replay_file(record_path, seed, recorded_runs())) {
        std::fprintf(stderr, "nirk: cannot write the recording %s\n", record_path.c_str());
        exit_code = 1;
      }
    }
    // A replay plays one game; the program ends with it.
    if (end == frame_end::quit || replaying) {
      stop_sfx(sfx_ambience);
      stop_music();
      closehardware();
      return exit_code;
    }
  }
}

}  // namespace nirk
