// SPDX-License-Identifier: GPL-2.0-or-later
// Ornaments spanning several tiles (tree, door).
#pragma once

#include "pictures.h"

namespace pictures {

void draw_large_ornaments(TileSheets& sheets);

}  // namespace pictures
