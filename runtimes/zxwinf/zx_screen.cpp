// SPDX-License-Identifier: GPL-2.0-or-later
// Spectrum screen: attribute colour tables, line order, palette and the drawing of lines and border.
#include <allegro.h>

#include "machine_state.h"
#include "zx_machine.h"

uint8_t ink_color[256];
uint8_t paper_color[256];
uint8_t scans[192];
int oldbord = 0;
int newbord = 0;

namespace {
struct Rgb8 {
  int r, g, b;
};

constexpr Rgb8 pal[16] = {
    {0, 0, 0},     {0, 0, 207},   {207, 0, 0},   {207, 0, 207}, {0, 207, 0},   {0, 207, 207},
    {207, 207, 0}, {207, 207, 207}, {0, 0, 0},   {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0},   {0, 255, 255}, {255, 255, 0}, {255, 255, 255},
};

// The 256 x 192 screen sits inside a border of 32 columns each side and 4 rows above and below.
constexpr int screen_left = 32;
constexpr int screen_top = 4;
}  // namespace

void zx_build_screen_tables() {
  for (int a = 0; a < 256; ++a) {
    const int bright = (a & 0x40) ? 8 : 0;
    const int ink = bright + (a & 7);
    const int paper = bright + ((a >> 3) & 7);
    const bool flash = a & 0x80;
    ink_color[a] = flash ? paper : ink;
    paper_color[a] = flash ? ink : paper;
  }
  for (int y = 0; y < 192; ++y) scans[y] = (y & 0xC0) | ((y & 7) << 3) | ((y >> 3) & 7);
}

void setpalette() {
  for (int i = 0; i < 16; ++i) {
    RGB colour = {static_cast<unsigned char>(pal[i].r >> 2), static_cast<unsigned char>(pal[i].g >> 2),
                  static_cast<unsigned char>(pal[i].b >> 2), 0};
    set_color(i, &colour);
  }
}

void Drawline(int y, int row, int flash) {
  if (oldbord != newbord) {
    oldbord = newbord;
    rectfill(bmp, 0, 0, 319, 3, newbord);
    rectfill(bmp, 0, 196, 319, 199, newbord);
    rectfill(bmp, 0, 4, 31, 195, newbord);
    rectfill(bmp, 288, 4, 319, 195, newbord);
  }
  uint8_t *target = bmp->line[y + screen_top] + screen_left;
  const uint8_t *pixels = ROM + 0x4000 + 32 * row;
  const uint8_t *attributes = ROM + 0x5800 + 32 * ((row & 7) + 8 * ((row >> 6) & 3));
  for (int column = 0; column < 32; ++column) {
    const uint8_t attribute = flash ? attributes[column] : (attributes[column] & 0x7F);
    const uint8_t ink = ink_color[attribute];
    const uint8_t paper = paper_color[attribute];
    const uint8_t byte = pixels[column];
    for (int bit = 7; bit >= 0; --bit) *target++ = (byte >> bit) & 1 ? ink : paper;
  }
}

bool zx_border_pending() { return oldbord != newbord; }

void zx_draw_lines(int flash) {
  for (int y = 0; y < 192; ++y) Drawline(y, scans[y], flash);
}
