// SPDX-License-Identifier: GPL-2.0-or-later
// Ornaments bigger than one tile, drawn across several tiles of rows 10 and 11:
// a tree crown (columns 0-2), its trunk (column 3) and an arched door (columns 4-5).
#include "art/noise.h"
#include "large_ornaments.h"

#include <cstdlib>

namespace pictures {
namespace {

using art::hash;
using art::rgb;
using art::Rgb;

void put(TileSheets& s, int x, int y, Rgb c)
{
    s.visible.set(x, y, c);
    s.mask.set(x, y, solid);
}

// A leafy crown 48 x 32 made of overlapping round clumps, lit from the upper left.
void tree_crown(TileSheets& s, int ox, int oy)
{
    const int clumps[][3] = {{10, 20, 10}, {22, 12, 12}, {36, 18, 11}, {16, 10, 8}, {30, 24, 9}, {24, 22, 10}};
    auto inside = [&](int x, int y) {
        for (auto& c : clumps)
            if ((x - c[0]) * (x - c[0]) + (y - c[1]) * (y - c[1]) <= c[2] * c[2])
                return true;
        return false;
    };
    const Rgb dark = rgb(22, 70, 30), mid = rgb(44, 120, 40), light = rgb(96, 176, 60), bright = rgb(160, 220, 90);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            if (!inside(x, y))
                continue;
            Rgb c = mid;
            if (!inside(x + 1, y + 1) || !inside(x, y + 1))
                c = dark;
            else if (!inside(x - 2, y - 2))
                c = light;
            int n = art::value_noise(x, y, 3, 17);
            if (c == mid && n < 70)
                c = dark;
            else if (c == mid && n > 200)
                c = light;
            if (hash(x, y, 18) > 248)
                c = bright;
            put(s, ox + x, oy + y, c);
        }
}

// Bark: a trunk eight pixels wide; with roots it flares out at the bottom.
void trunk(TileSheets& s, int ox, int oy, bool roots)
{
    const Rgb bark[] = {rgb(52, 34, 24), rgb(88, 58, 36), rgb(118, 80, 48), rgb(146, 104, 64)};
    for (int y = 0; y < tile; ++y) {
        int half = 4 + (roots && y > 9 ? (y - 9) * (y - 9) / 4 : 0);
        for (int x = 8 - half; x < 8 + half && x < tile; ++x) {
            if (x < 0)
                continue;
            int rel = x - (8 - half);
            int level = rel == 0 || x == 8 + half - 1 ? 0 : rel < 3 ? 3 : (x + y / 3) % 4 == 0 ? 1 : 2;
            put(s, ox + x, oy + y, bark[level]);
        }
    }
}

// An arched wooden door with iron bands in a stone frame, 32 x 32.
void door(TileSheets& s, int ox, int oy)
{
    const Rgb stone = rgb(120, 116, 128), stone_dark = rgb(64, 62, 74), wood = rgb(110, 70, 38),
              wood_dark = rgb(64, 40, 22), iron = rgb(70, 70, 80), gold = rgb(240, 200, 80);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int dx = 2 * x - 31, dy = 2 * (y - 14);
            bool arch = y >= 14 || dx * dx + dy * dy * 2 <= 31 * 31 + 200;
            bool opening = y >= 16 ? (x >= 5 && x <= 26) : (dx * dx + (2 * (y - 16)) * (2 * (y - 16)) * 2 <= 22 * 22 + 100);
            if (!arch)
                continue;
            Rgb c;
            if (!opening)
                c = (x + y) % 7 == 0 ? stone_dark : (y % 6 == 0 ? stone_dark : stone);
            else if (y == 10 || y == 20 || y == 28)
                c = iron;
            else
                c = (x - 5) % 5 == 0 ? wood_dark : wood;
            put(s, ox + x, oy + y, c);
        }
    put(s, ox + 22, oy + 18, gold);
    put(s, ox + 22, oy + 19, gold);
    put(s, ox + 21, oy + 18, gold);
}

}  // namespace

void draw_large_ornaments(TileSheets& sheets)
{
    tree_crown(sheets, 0, 10 * tile);
    trunk(sheets, 3 * tile, 10 * tile, false);
    trunk(sheets, 3 * tile, 11 * tile, true);
    door(sheets, 4 * tile, 10 * tile);
}

}  // namespace pictures
