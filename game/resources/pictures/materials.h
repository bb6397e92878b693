// SPDX-License-Identifier: GPL-2.0-or-later
// Building materials of the tile sheet: one row of the sheet per material, each
// with the same set of wall, floor and platform pieces.
#pragma once

#include "art/image.h"

namespace pictures {

enum class Texture { bricks, rock, planks, ice, basalt, carved, earth };
enum class Top { grass, moss, snow, embers, gold, cap, plain };
enum class Bottom { stalactites, vines, icicles, drips, fringe, plain };

struct Material {
    art::Rgb ramp[5];  // darkest (outlines) to lightest (highlights)
    art::Rgb top[3];   // colours of the top dressing, dark to light
    Texture texture;
    Top top_style;
    Bottom bottom_style;
    int seed;
};

// Column of each piece in a material's row of the sheet.
enum Piece {
    block,
    top_left,
    top_middle,
    top_right,
    left_side,
    right_side,
    bottom_middle,
    bottom_left,
    bottom_right,
    platform_left,
    platform_middle,
    platform_right,
    pillar,
    cracked_block,
    ornament_block,
    lone_block,
    step,
    rubble,
    piece_count
};

}  // namespace pictures
