// SPDX-License-Identifier: GPL-2.0-or-later
// Wall, floor and platform pieces of one material.
#pragma once

#include "materials.h"
#include "pictures.h"

namespace pictures {

// Fills columns 0..piece_count-1 of tile row `row` in both sheets.
void draw_material_row(TileSheets& sheets, int row, const Material& m);

}  // namespace pictures
