// Ornaments spanning several tiles (tree, door).
#pragma once

#include "pictures.h"

namespace pictures {

void draw_large_ornaments(TileSheets& sheets);

}  // namespace pictures
