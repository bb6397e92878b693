// SPDX-License-Identifier: GPL-2.0-or-later
// Freeing the seven reserved palette entries in the graphics strip, and the message colour.
#include "palette_preparation.h"

#include <cstdlib>
#include <utility>

namespace nirk {

const reserved_colour reserved_colours[7] = {
    {32, 7, false, true, false},  {33, 130, false, true, false}, {34, 154, true, false, false},
    {35, 163, false, false, true}, {36, 182, false, false, true}, {37, 196, false, true, true},
    {38, 219, false, true, true},
};

namespace {

constexpr int strip_width = 320;
constexpr int strip_height = 1800;

void replace_pixels(BITMAP *strip, int from, int to) {
  for (int row = 0; row < strip_height && row < strip->h; row++) {
    unsigned char *line = strip->line[row];
    for (int col = 0; col < strip_width && col < strip->w; col++)
      if (line[col] == from) line[col] = static_cast<unsigned char>(to);
  }
}

bool within(const RGB &a, const RGB &b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

void swapc(int a, int b, BITMAP *bitmap, RGB *palette) {
  std::swap(palette[a].r, palette[b].r);
  std::swap(palette[a].g, palette[b].g);
  std::swap(palette[a].b, palette[b].b);
  for (int row = 0; row < strip_height && row < bitmap->h; row++) {
    unsigned char *line = bitmap->line[row];
    for (int col = 0; col < strip_width && col < bitmap->w; col++) {
      if (line[col] == a)
        line[col] = static_cast<unsigned char>(b);
      else if (line[col] == b)
        line[col] = static_cast<unsigned char>(a);
    }
  }
  set_palette(palette);
}

void free_reserved_colours(BITMAP *strip, RGB *palette) {
  for (const reserved_colour &rc : reserved_colours) swapc(rc.index, rc.partner, strip, palette);

  int candidate[256];
  for (int i = 0; i < 256; i++) candidate[i] = i;

  for (int l = 32; l <= 38; l++) {
    candidate[l] = 0;
    const RGB target = palette[l];
    bool found = false;
    for (int t = 1; t <= 255 && !found; t++)
      for (int p = 0; p < 256 && !found; p++)
        if (within(target, palette[candidate[p]], t)) {
          replace_pixels(strip, l, candidate[p]);
          found = true;
        }
  }
}

int message_colour(const RGB *palette) {
  for (int i = 0; i < 256; i++)
    if (palette[i].r > 40 && palette[i].g <= 19 && palette[i].b <= 19) return i;
  return -1;
}

int letter_colour(const RGB *palette) {
  int best = -1, best_light = -1;
  for (int i = 1; i < 256; i++) {
    if (i >= 32 && i <= 38) continue;
    const int light = palette[i].r + palette[i].g + palette[i].b;
    if (light > best_light) {
      best = i;
      best_light = light;
    }
  }
  return best;
}

void paint_message(BITMAP *pictures, int colour, int letters) {
  for (int row = 0; row < pictures->h; row++)
    for (int col = 0; col < pictures->w; col++)
      if (const int p = getpixel(pictures, col, row); p != 0) putpixel(pictures, col, row, p == 1 ? colour : letters);
}

}  // namespace nirk
