// SPDX-License-Identifier: GPL-2.0-or-later
// The screens around play: the intro, the death screen and the two end screens.
#include "screens.h"

#include "command_line.h"

#include "quit_request.h"
#include "game_state.h"
#include "primitives.h"

namespace nirk {

namespace {

// Message regions of `mess`: first row, height, screen row.
struct message_region {
  int row, height, at;
};
constexpr message_region victory{0, 57, 0};
constexpr message_region failure{58, 86, 0};
constexpr message_region press_space{142, 25, 170};
constexpr message_region death{171, 25, 112};

void show(const message_region &r) { mblt(mess, screen, 0, r.row, 0, r.at, 320, r.height); }

// The close button leaves the intro too; play then ends at its first frame.
bool intro_key_down() { return key[KEY_ESC] || key[KEY_SPACE] || key[KEY_ENTER] || quit_requested(); }

}  // namespace

void wait_for_space() {
  // A replay ignores the keyboard but Esc, which then leaves the end screen.
  if (!replay_path.empty()) {
    while (!key[KEY_ESC] && !quit_requested()) {
      getkeys();
      vsync_wait();
    }
    return;
  }
  while (!key[KEY_SPACE] && !quit_requested()) {
    getkeys();
    vsync_wait();
  }
  while (key[KEY_SPACE]) {
    getkeys();
    vsync_wait();
  }
}

void intro() {
  free_screen();
  set_palette(intropal);
  hold_screen();
  int offset = 0, line = 199, hold = 0;
  do {
    if (hold == 0) {
      for (int row = 0; row <= line; row++) blt(bintro, screen, 0, offset + line, 0, row, 320, 1);
      if (--line < 0) {
        line = 199;
        hold = 100;
        offset = 200 - offset;
      }
    } else {
      hold--;
    }
    free_screen();
    getkeys();
    vsync_wait();
    hold_screen();
  } while (!intro_key_down());
  free_screen();
  set_palette(pal);
  hold_screen();
  newgame = true;
}

void gameover() {
  const float sl = (x + 8) / 320.0f, sr = (319 - x - 8) / 320.0f;
  const float st = (y + 8) / 320.0f, sb = (199 - y - 8) / 320.0f;
  float left = 0, top = 0, right = 319, bottom = 199;
  free_screen();
  for (int i = 0; i < 319; i++) {
    rect(screen, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom), 0);
    left += sl;
    right -= sr;
    top += st;
    bottom -= sb;
    show(death);
    hold_screen();
    synchr();
    free_screen();
  }
  show(press_space);
  synchr();
  hold_screen();
  newgame = true;
}

void gameover2() {
  show(failure);
  show(death);
  show(press_space);
  newgame = true;
}

void congrat() {
  show(victory);
  show(press_space);
  newgame = true;
}

}  // namespace nirk
