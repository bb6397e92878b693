// SPDX-License-Identifier: GPL-2.0-or-later
// Sample rooms, one per room type, used only to look at the tile set as a player would.
#pragma once

#include <array>
#include <string_view>

namespace preview {

// 13 rows of 20 tiles; row r is placed at y = min(16 r, 184). Characters name pieces of the
// room's material row ('#' block, '=' floor, '(' ')' floor ends, '{' '}' sides, '_' ceiling,
// '<' '-' '>' platform, '|' pillar, 'x' cracked, 'o' ornament, 'B' lone block, 's' step,
// 'r' rubble, '1' '2' the material's ornaments), crates 'c' and barrels 'b', timber
// platforms 'w', a tree ('A' 'C' 'D' over 'E' 'F' 'G' crown, 't' 'T' trunk), sign 'n',
// fence 'f', flowers 'p', chest 'h', spikes 'v', ladder 'H', and the items: 'k' 'K' 'Q'
// keys 1-3, 'l' 'L' 'q' locks 1-3, 'W' weapon.
struct DemoRoom {
    int type;          // background and material
    int material_row;  // tile row of the room's material
    std::array<std::string_view, 13> map;
};

const std::array<DemoRoom, 6>& demo_rooms();

}  // namespace preview
