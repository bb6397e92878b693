// SPDX-License-Identifier: GPL-2.0-or-later
// The two intro pictures, stacked: the title (rows 0-199) and how to play (rows 200-399).
#include "art/font.h"
#include "art/noise.h"
#include "pictures.h"

namespace pictures {
namespace {

using art::Image;
using art::rgb;
using art::Rgb;

// Copies a 16 x 16 cell of a sheet, enlarged, leaving out black.
void enlarge(Image& dst, const Image& src, int sx, int sy, int dx, int dy, int s)
{
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            Rgb p = src.at(sx + x, sy + y);
            if (!(p == Rgb{}))
                dst.fill_rect(dx + x * s, dy + y * s, s, s, p);
        }
}

// Big lettering built of bevelled blocks, one block per font pixel, with a drop shadow.
void block_title(Image& img, std::string_view text, int y, int s, Rgb top, Rgb bottom)
{
    const int x = (320 - art::text_width(text, s)) / 2;
    art::draw_text(text, x + 3, y + 4, s, [&](int px, int py) { img.set(px, py, rgb(10, 6, 16)); });
    art::draw_text(text, x, y, s, [&](int px, int py) {
        const int bx = (px - x) % s, by = (py - y) % s;
        Rgb c = art::mix(top, bottom, (py - y) * 256 / (7 * s));
        if (bx == 0 || by == 0)
            c = art::mix(c, rgb(255, 255, 230), 140);
        else if (bx == s - 1 || by == s - 1)
            c = art::scale(c, 150);
        img.set(px, py, c);
    });
}

// Lettering with a dark outline, filled with a vertical gradient.
void headline(Image& img, std::string_view text, int y, int s, Rgb top, Rgb bottom, Rgb outline)
{
    const int x = (320 - art::text_width(text, s)) / 2;
    for (int oy = -1; oy <= 2; ++oy)
        for (int ox = -1; ox <= 2; ++ox)
            art::draw_text(text, x + ox, y + oy, s, [&](int px, int py) { img.set(px, py, outline); });
    art::draw_text(text, x, y, s, [&](int px, int py) { img.set(px, py, art::mix(top, bottom, (py - y) * 256 / (7 * s))); });
}

void line(Image& img, std::string_view text, int x, int y, Rgb c)
{
    art::draw_text(text, x + 1, y + 1, 1, [&](int px, int py) { img.set(px, py, rgb(10, 8, 16)); });
    art::draw_text(text, x, y, 1, [&](int px, int py) { img.set(px, py, c); });
}

void centred_line(Image& img, std::string_view text, int y, Rgb c)
{
    line(img, text, (320 - art::text_width(text, 1)) / 2, y, c);
}

// A keyboard key with its label; returns the x just right of it.
int keycap(Image& img, int x, int y, std::string_view label)
{
    const int w = art::text_width(label, 1) + 8;
    img.fill_rect(x + 1, y, w - 2, 14, rgb(60, 56, 70));
    img.fill_rect(x, y + 1, w, 12, rgb(60, 56, 70));
    img.fill_rect(x + 1, y + 1, w - 2, 10, rgb(214, 208, 196));
    img.fill_rect(x + 1, y + 11, w - 2, 2, rgb(140, 132, 124));
    art::draw_text(label, x + 4, y + 3, 1, [&](int px, int py) { img.set(px, py, rgb(40, 30, 50)); });
    return x + w;
}

void title_picture(Image& img, const Image& sprites, const TileSheets& tiles)
{
    Image sky = draw_night(236, 120, 30);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            img.set(x, y, art::scale(sky.at(x, y), 290));
    block_title(img, "NIRK", 12, 9, rgb(255, 230, 120), rgb(230, 100, 20));
    headline(img, "THE CAVES BELOW", 82, 2, rgb(230, 236, 255), rgb(150, 170, 240), rgb(20, 20, 56));
    centred_line(img, "PRESS SPACE TO START", 104, rgb(250, 230, 170));
    // The hero on a grassy ledge, a bat and an eye coming for him.
    for (int x = 96; x < 240; x += 48)
        enlarge(img, tiles.visible, x == 96 ? 16 : x == 192 ? 48 : 32, 0, x, 166, 3);
    enlarge(img, tiles.visible, 128, 32, 150, 118, 3);
    enlarge(img, sprites, 0, 0, 44, 126, 2);
    enlarge(img, sprites, 16, 80, 262, 140, 2);
}

void help_picture(Image& img, const Image& sprites, const art::IndexImage& mask)
{
    const int oy = 200;
    art::vertical_gradient(img, 0, oy, 320, 200, {rgb(20, 16, 40), rgb(34, 24, 56), rgb(18, 12, 30)});
    const Rgb gold = rgb(200, 160, 70);
    for (int x = 4; x < 316; ++x) {
        img.set(x, oy + 4, gold);
        img.set(x, oy + 195, gold);
    }
    for (int y = 4; y < 196; ++y) {
        img.set(4, oy + y, gold);
        img.set(315, oy + y, gold);
    }
    headline(img, "HOW TO PLAY", oy + 10, 2, rgb(255, 236, 140), rgb(220, 130, 30), rgb(60, 30, 10));
    const Rgb text = rgb(230, 226, 240);
    int x = keycap(img, 14, oy + 32, "<");
    x = keycap(img, x + 2, oy + 32, ">");
    line(img, "WALK", x + 5, oy + 35, text);
    x = keycap(img, 100, oy + 32, "^");
    line(img, "JUMP", x + 5, oy + 35, text);
    x = keycap(img, 172, oy + 32, "SPACE");
    line(img, "SHOOT", x + 5, oy + 35, text);
    line(img, "HOLD AN ARROW WHILE SHOOTING TO AIM.", 14, oy + 52, text);
    // Items in their colours.
    auto item = [&](int column, Rgb c, int dx, int dy) {
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x)
                if (mask.at(column * tile + x, 5 * tile + y) != 0)
                    img.set(dx + x, dy + y, c);
    };
    const Rgb green = rgb(60, 250, 60), red = rgb(250, 60, 50), blue = rgb(90, 120, 255), cyan = rgb(60, 240, 240);
    item(10, red, 14, oy + 66);
    line(img, "FIND THE WEAPON.", 40, oy + 71, text);
    item(8, green, 14, oy + 88);
    item(9, green, 32, oy + 88);
    item(11, blue, 56, oy + 88);
    item(12, blue, 74, oy + 88);
    item(13, cyan, 98, oy + 88);
    item(14, cyan, 116, oy + 88);
    line(img, "EACH KEY OPENS THE", 140, oy + 88, text);
    line(img, "DOORS OF ITS COLOUR.", 140, oy + 98, text);
    const int beast_rows[4] = {0, 1, 5, 6};
    for (int k = 0; k < 4; ++k)
        enlarge(img, sprites, 0, beast_rows[k] * tile, 14 + k * 20, oy + 114, 1);
    line(img, "BEASTS DRAIN YOUR ENERGY.", 100, oy + 112, text);
    line(img, "SHOOT THEM TO WIN SOME BACK.", 100, oy + 122, text);
    line(img, "THE WAY OUT IS THE DEEPEST CAVE,", 14, oy + 142, text);
    line(img, "FAR DOWN IN THE SOUTH-EAST.", 14, oy + 152, text);
    line(img, "DO NOT GO THERE UNARMED!", 14, oy + 162, rgb(255, 120, 100));
    centred_line(img, "PRESS SPACE TO START", oy + 180, rgb(250, 210, 90));
}

}  // namespace

art::Image draw_intro()
{
    Image img(320, 400);
    TileSheets sheets;
    draw_tiles(sheets);
    draw_player(sheets.visible);
    draw_items(sheets.mask);
    Image sprites = draw_sprites();
    title_picture(img, sprites, sheets);
    help_picture(img, sprites, sheets.mask);
    return img;
}

}  // namespace pictures
