// SPDX-License-Identifier: GPL-2.0-or-later
// The map of 8 x 8 rooms: room types, drawing a room from the level table, moving between rooms.
#include "levels.h"

#include "beasts.h"
#include "game_state.h"
#include "player.h"
#include "primitives.h"
#include "resources.h"
#include "screens.h"
#include "sound.h"
#include "zobraz.h"

namespace nirk {

namespace {

constexpr unsigned char room_types[8][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 2, 1}, {3, 3, 1, 1, 1, 1, 2, 1}, {4, 3, 2, 2, 2, 1, 2, 2},
    {4, 4, 3, 3, 3, 1, 2, 2}, {4, 4, 3, 3, 3, 1, 2, 3}, {5, 5, 4, 4, 4, 4, 4, 4}, {6, 5, 5, 5, 5, 5, 6, 6},
};

unsigned word_at(const unsigned char *p) { return p[0] | (p[1] << 8); }

bool item_taken(int value) {
  switch (value) {
    case 32: return klic;
    case 33: return zamek;
    case 34: return zbran;
    case 35: return klic2;
    case 36: return zamek2;
    case 37: return klic3;
    case 38: return zamek3;
    default: return false;
  }
}

void end_of_game() {
  bput(fig, 1);
  zobraz();
  stop_music();
  if (zbran) {
    play_music(mcon);
    congrat();
  } else {
    play_music(mgov);
    play_sfx(sfx_death);
    gameover2();
  }
  free_screen();
  getkeys();
  vsync_wait();
  wait_for_space();
  hold_screen();
  stop_music();
  newgame = true;
}

// The figure is placed first, so that the last room's end shows it where it came in.
void enter_room(int dx, int dy, int new_x, int new_y) {
  x = new_x;
  y = new_y;
  lx = static_cast<signed char>(lx + dx);
  ly = static_cast<signed char>(ly + dy);
  loadlev();
  get(poz);
  bput(fig, 1);
}

}  // namespace

int room_type(int column, int row) {
  if (column < 1 || column > 8 || row < 1 || row > 8) return 1;
  return room_types[row - 1][column - 1];
}

const unsigned char *find_room(const unsigned char *table, int column, int row, size_t *record_count) {
  for (const unsigned char *block = table;; block += 4 + word_at(block)) {
    unsigned length = word_at(block);
    if (length == 0) break;
    if (block[2] == column && block[3] == row) {
      *record_count = length / 8;
      return block + 4;
    }
  }
  *record_count = 0;
  return nullptr;
}

void draw_room(const unsigned char *records, size_t record_count) {
  for (size_t r = 0; r < record_count; r++) {
    const unsigned char *rec = records + 8 * r;
    const int sx = 16 * static_cast<int>(word_at(rec)), sy = 16 * static_cast<int>(word_at(rec + 2));
    const int dx = static_cast<int>(word_at(rec + 4)), dy = static_cast<int>(word_at(rec + 6));
    // Tiles wholly inside the sheets and the room (nearly all) are copied through the memory
    // bitmaps' rows, without clipping.
    const bool inside = sx + 16 <= keys->w && sy + 16 <= keys->h && dx + 16 <= vram->w && dy + 16 <= vram->h;
    for (int i = 0; i < 16; i++)
      for (int j = 0; j < 16; j++) {
        int p = inside ? keys->line[sy + j][sx + i] : getpix(keys, sx + i, sy + j);
        if (p <= 0 || item_taken(p)) continue;  // -1: outside the sheet
        if (inside) {
          vrammask->line[dy + j][dx + i] = static_cast<unsigned char>(p);
          vram->line[dy + j][dx + i] = m->line[sy + j][sx + i];
        } else {
          putpix(vrammask, dx + i, dy + j, p);
          putpix(vram, dx + i, dy + j, getpix(m, sx + i, sy + j));
        }
      }
  }
}

void initpoz() {
  typlevelu = static_cast<unsigned char>(room_type(lx, ly));
  BITMAP *const backgrounds[6] = {p1, p2, p3, p4, p5, p6};
  blt(backgrounds[typlevelu - 1], pz, 0, 0, 0, 0, 320, 200);
}

void loadlev() {
  nobeast();
  canfire = true;
  initpoz();
  if (typlevelu == 1)
    play_sfx(sfx_ambience, true);
  else
    stop_sfx(sfx_ambience);
  cls();
  size_t count = 0;
  const unsigned char *records = find_room(level_table, lx, ly, &count);
  draw_room(records, count);
  if (lx == 8 && ly == 8) end_of_game();
}

bool leaves_map() {
  return (x == 0 && lx <= 1) || (x == 304 && lx >= 8) || (y == 0 && ly <= 1) || (y == 184 && ly >= 8);
}

void change_room() {
  if (leaves_map()) {
    // No room lies beyond that edge: the figure is held one pixel inside it.
    bput(poz, 0);
    if (x == 0 && lx <= 1) x = 1;
    if (x == 304 && lx >= 8) x = 303;
    if (y == 0 && ly <= 1) y = 1;
    if (y == 184 && ly >= 8) y = 183;
    get(poz);
    bput(fig, 0);
  }
  if (x == 0) enter_room(-1, 0, 303, y);
  if (x == 304) enter_room(1, 0, 1, y);
  if (y == 0) enter_room(0, -1, x, 183);
  if (y == 184) enter_room(0, 1, x, 1);
}

}  // namespace nirk
