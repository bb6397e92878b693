// SPDX-License-Identifier: GPL-2.0-or-later
// The readable level source: rooms written as character grids of 16 x 16 tiles plus
// single tiles at any pixel, turned into the bytes of the level table.
#pragma once

#include <string>
#include <vector>

namespace nirk {

inline constexpr int grid_columns = 20;  // 320 / 16
inline constexpr int grid_rows = 13;     // the last row, at y 192, shows its top half

// Reads the source and appends the room blocks and the end block to `table`.
// Returns false with "line N: why" in `error` on the first line it cannot read.
bool compile_level_source(const std::string &source, std::vector<unsigned char> &table, std::string &error);

}  // namespace nirk
