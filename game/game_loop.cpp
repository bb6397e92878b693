// The program's outer loop (intro, new game, play, end) and the frame loop.
#include "game_loop.h"

#include <cstdlib>

#include "ambient.h"
#include "beasts.h"
#include "close_button.h"
#include "colour_cycling.h"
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

void start_game() {
  stop_sfx(sfx_ambience);
  free_screen();
  cls();
  play_music(mint);
  intro();
  stop_music();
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
  if (key[KEY_ESC] || close_requested()) return frame_end::quit;
  return frame_end::play_on;
}

int gamecode() {
  srand(0);
  if (!inithardware()) return 1;
  for (;;) {
    start_game();
    frame_end end;
    do end = play_frame();
    while (end == frame_end::play_on);
    if (end == frame_end::quit) {
      stop_sfx(sfx_ambience);
      stop_music();
      closehardware();
      return 0;
    }
  }
}

}  // namespace nirk
