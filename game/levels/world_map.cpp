// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the whole map as one picture: world_map DIR OUT.bmp [SCALE_DIVISOR]. DIR holds
// nirkz.dat. Each of the 8 x 8 rooms is drawn as loadlev draws it (background and tiles,
// items at full brightness), reduced by the divisor (2 by default), with its coordinates.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "game_state.h"
#include "hardware.h"
#include "levels.h"
#include "palette_preparation.h"
#include "primitives.h"

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: world_map DIR OUT.bmp [SCALE_DIVISOR]\n");
    return 2;
  }
  const int divisor = argc > 3 ? std::atoi(argv[3]) : 2;
  if (divisor < 1 || divisor > 4 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "world_map: bad folder or divisor\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
  set_color_depth(8);
  screen = create_bitmap(320, 240);
  nirk::zvuk = false;
  if (std::string problem = nirk::load_resources(); !problem.empty()) {
    std::fprintf(stderr, "world_map: %s\n", problem.c_str());
    return 2;
  }
  for (const nirk::reserved_colour &rc : nirk::reserved_colours)
    nirk::pal[rc.index] = {static_cast<unsigned char>(rc.red ? 63 : 0), static_cast<unsigned char>(rc.green ? 63 : 0),
                           static_cast<unsigned char>(rc.blue ? 63 : 0), 0};

  const int w = 320 / divisor, h = 200 / divisor, gap = 2;
  BITMAP *map = create_bitmap(8 * (w + gap) + gap, 8 * (h + gap) + gap);
  BITMAP *room = create_bitmap(320, 200);
  clear_to_color(map, 0);
  const int label = makecol8(255, 255, 255);
  for (int ly = 1; ly <= 8; ly++)
    for (int lx = 1; lx <= 8; lx++) {
      nirk::lx = static_cast<signed char>(lx);
      nirk::ly = static_cast<signed char>(ly);
      nirk::initpoz();
      clear_to_color(nirk::vram, 0);
      clear_to_color(nirk::vrammask, 0);
      size_t count = 0;
      const unsigned char *records = nirk::find_room(nirk::SCT, lx, ly, &count);
      nirk::draw_room(records, count);
      blit(nirk::pz, room, 0, 0, 0, 0, 320, 200);
      masked_blit(nirk::vram, room, 0, 0, 0, 0, 320, 200);
      const int at_x = gap + (lx - 1) * (w + gap), at_y = gap + (ly - 1) * (h + gap);
      stretch_blit(room, map, 0, 0, 320, 200, at_x, at_y, w, h);
      textprintf_ex(map, font, at_x + 3, at_y + 3, label, 0, "%d,%d", lx, ly);
    }
  if (save_bitmap(argv[2], map, nirk::pal) != 0) {
    std::fprintf(stderr, "world_map: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
