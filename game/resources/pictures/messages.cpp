// SPDX-License-Identifier: GPL-2.0-or-later
// Message sheet: four regions of lettering. The game paints the plates (value 1) in one red
// and the letters and frame lines (value 2) in its brightest colour, and lays the regions
// over the screen: solid letters on a solid plate, whatever room lies behind.
#include "art/font.h"
#include "pictures.h"

#include <algorithm>

namespace pictures {
namespace {

constexpr uint8_t ink = 1, letter = 2;

// A plate of ink with rounded corners and, if asked, a frame line inside it.
void plate(art::IndexImage& img, int x0, int y0, int x1, int y1, bool framed = true)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int dx = std::min(x - x0, x1 - x), dy = std::min(y - y0, y1 - y);
            if (dx + dy < 3)
                continue;
            const bool frame = framed && ((dx == 2 && dy >= 2) || (dy == 2 && dx >= 2));
            img.set(x, y, frame ? letter : ink);
        }
}

// Bold letters on a plate: every stroke one pixel wider.
void carve(art::IndexImage& img, std::string_view text, int y, int s)
{
    const int x = (320 - art::text_width(text, s) - 1) / 2;
    art::draw_text(text, x, y, s, [&](int px, int py) {
        img.set(px, py, letter);
        img.set(px + 1, py, letter);
    });
}

}  // namespace

art::IndexImage draw_messages()
{
    art::IndexImage img(320, 200, 0);
    // Victory, rows 0-56, shown at the top of the screen.
    plate(img, 8, 2, 311, 54);
    carve(img, "WELL DONE!", 8, 3);
    carve(img, "YOU ESCAPED THE CAVES!", 35, 2);
    // Failure, rows 58-141, shown at the top of the screen.
    plate(img, 8, 60, 311, 139);
    carve(img, "YOU FOUND THE WAY OUT,", 67, 2);
    carve(img, "BUT YOU CAME UNARMED.", 84, 2);
    carve(img, "THE GUARDIAN OF THE GATE", 101, 2);
    carve(img, "SENDS YOU BACK!", 118, 2);
    // "Press Space", rows 142-166, shown near the bottom; rows 142-143 are shared with the
    // failure region and stay empty.
    plate(img, 80, 144, 239, 166);
    carve(img, "PRESS SPACE", 148, 2);
    // Death, rows 171-195, shown in the middle.
    plate(img, 72, 171, 247, 195, false);
    carve(img, "GAME OVER", 173, 3);
    return img;
}

}  // namespace pictures
