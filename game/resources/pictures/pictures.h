// SPDX-License-Identifier: GPL-2.0-or-later
// The pictures of the game's resource file, each drawn by its own module.
#pragma once

#include "art/image.h"

#include <map>
#include <string_view>
#include <vector>

namespace pictures {

constexpr int tile = 16;

// Values of the mask sheet: 0 lets the player pass, 32..38 are the items, the rest is solid.
constexpr uint8_t empty = 0;
constexpr uint8_t solid = 1;
enum Item : uint8_t { key1 = 32, lock1 = 33, weapon = 34, key2 = 35, lock2 = 36, key3 = 37, lock3 = 38 };

// The visible tile sheet and the mask tile sheet share one 20 x 12 grid of 16 x 16 tiles.
struct TileSheets {
    art::Image visible{320, 200};
    art::IndexImage mask{320, 200};
};

// Small pixel drawings: one character per pixel, looked up in a legend; '.' and ' ' are left out.
using Legend = std::map<char, art::Rgb>;
void stamp(art::Image& img, int x, int y, const std::vector<std::string_view>& rows, const Legend& legend);
void stamp_mask(art::IndexImage& img, int x, int y, const std::vector<std::string_view>& rows, uint8_t value);

void draw_tiles(TileSheets& sheets);        // walls, floors, platforms and decoration
void draw_player(art::Image& visible);      // three walking frames at tile (8..10, 2)
void draw_items(art::IndexImage& mask);     // keys, locks and weapon at tile (8..14, 5)
art::Image draw_sprites();                  // beasts and shot frames, 320 x 200
art::Image draw_panel();                    // status panel, full bar above the empty one
art::Image draw_background(int room_type);  // 1..6
art::Image draw_night(int moon_x, int moon_y, int moon_r);  // the open land under the moon
art::IndexImage draw_messages();            // message regions, non-zero = lettering
art::Image draw_intro();                    // title picture above the how-to-play picture

}  // namespace pictures
