// SPDX-License-Identifier: GPL-2.0-or-later
// Preparing the game palette: the reserved item colours and the message colour.
#pragma once

#include <allegro.h>

namespace nirk {

// Palette index of an item in the mask sheet, the index whose colour it takes over,
// and which components follow the colour-cycling level.
struct reserved_colour {
  int index;
  int partner;
  bool red, green, blue;
};
extern const reserved_colour reserved_colours[7];

// Exchanges entries a and b of the palette and pixel values a and b in the strip,
// then installs the palette.
void swapc(int a, int b, BITMAP *bitmap, RGB *palette);

// Leaves no strip pixel in 32 to 38: reserved colours move to their partners, the
// partners' former colours go to their nearest other palette entries.
void free_reserved_colours(BITMAP *strip, RGB *palette);

// First entry clearly red (red above 40, green and blue 19 or less), or -1.
int message_colour(const RGB *palette);

// The brightest entry outside 0 and the item colours 32 to 38, for the letters of the
// message plates.
int letter_colour(const RGB *palette);

// Paints the message plates (pixel value 1) in `colour` and their letters (any other
// non-zero value) in `letters`, so that the letters are solid over any room.
void paint_message(BITMAP *pictures, int colour, int letters);

}  // namespace nirk
