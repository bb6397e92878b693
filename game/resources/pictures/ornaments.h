// SPDX-License-Identifier: GPL-2.0-or-later
// Solid ornaments of the tile sheet (crates, barrels, crystals, ...): each is a
// character drawing stamped into the visible sheet and marked solid in the mask.
#pragma once

#include "pictures.h"

namespace pictures {

struct Ornament {
    int column, row;
    std::vector<std::string_view> drawing;
    const Legend* legend;
};

const std::vector<Ornament>& ornaments();
void draw_ornaments(TileSheets& sheets);

}  // namespace pictures
