// SPDX-License-Identifier: GPL-2.0-or-later
// Status panel: rows 0-39 with a full energy bar, rows 40-79 the same panel with an
// empty bar. The game shows the full one left of the energy column and the empty one right of it.
#include "art/font.h"
#include "pictures.h"

namespace pictures {
namespace {

using art::rgb;

constexpr int bar_top = 30, bar_bottom = 37;

void draw_frame(art::Image& img, int oy)
{
    art::vertical_gradient(img, 0, oy, 320, 40, {rgb(74, 78, 96), rgb(48, 50, 66), rgb(34, 36, 48)});
    for (int x = 0; x < 320; ++x) {
        img.set(x, oy, rgb(150, 154, 172));
        img.set(x, oy + 1, rgb(104, 108, 126));
        img.set(x, oy + 39, rgb(20, 20, 28));
    }
    for (int y = 0; y < 40; ++y) {
        img.set(0, oy + y, rgb(130, 134, 150));
        img.set(319, oy + y, rgb(20, 20, 28));
    }
    // Rivets.
    for (int x : {6, 313})
        for (int y : {6, 22}) {
            img.fill_rect(x - 1, oy + y - 1, 3, 3, rgb(30, 30, 40));
            img.set(x - 1, oy + y - 1, rgb(190, 194, 210));
            img.set(x, oy + y - 1, rgb(150, 154, 170));
        }
    // Recess behind the four item slots the game draws at x 119..198, rows 9..28.
    img.fill_rect(114, oy + 5, 90, 24, rgb(22, 24, 34));
    for (int x = 114; x < 204; ++x)
        img.set(x, oy + 5, rgb(16, 16, 24));
    for (int x = 114; x < 204; ++x)
        img.set(x, oy + 28, rgb(90, 94, 112));
    auto text = [&](std::string_view s, int x, int y, art::Rgb c, art::Rgb shadow) {
        art::draw_text(s, x + 1, oy + y + 1, 1, [&](int px, int py) { img.set(px, py, shadow); });
        art::draw_text(s, x, oy + y, 1, [&](int px, int py) { img.set(px, py, c); });
    };
    text("ENERGY", 16, 12, rgb(236, 220, 170), rgb(20, 20, 28));
    // A small heart beside the label.
    const std::vector<std::string_view> heart = {
        ".RR.RR.",
        "RLRRRRR",
        "RRRRRRR",
        ".RRRRR.",
        "..RRR..",
        "...R...",
    };
    stamp(img, 56, oy + 12, heart, {{'R', rgb(226, 40, 30)}, {'L', rgb(255, 170, 150)}});
    text("ITEMS", 216, 12, rgb(236, 220, 170), rgb(20, 20, 28));
    text("NIRK", 270, 12, rgb(250, 200, 70), rgb(90, 50, 10));
    // Bar trough.
    img.fill_rect(3, oy + bar_top - 1, 314, bar_bottom - bar_top + 3, rgb(18, 18, 24));
}

void draw_bar(art::Image& img, int oy, bool full)
{
    const art::Rgb lit[] = {rgb(255, 150, 120), rgb(240, 40, 30), rgb(240, 40, 30), rgb(240, 40, 30),
                            rgb(240, 40, 30), rgb(200, 20, 16), rgb(160, 12, 10), rgb(110, 6, 6)};
    const art::Rgb dim[] = {rgb(70, 34, 34), rgb(60, 26, 26), rgb(54, 22, 22), rgb(50, 20, 20),
                            rgb(46, 18, 18), rgb(42, 16, 16), rgb(38, 14, 14), rgb(34, 12, 12)};
    for (int y = bar_top; y <= bar_bottom; ++y)
        for (int x = 4; x < 316; ++x) {
            const art::Rgb c = (full ? lit : dim)[y - bar_top];
            img.set(x, oy + y, (x % 8 == 3) ? art::scale(c, 150) : c);
        }
}

}  // namespace

art::Image draw_panel()
{
    art::Image img(320, 200);
    draw_frame(img, 0);
    draw_bar(img, 0, true);
    draw_frame(img, 40);
    draw_bar(img, 40, false);
    return img;
}

}  // namespace pictures
