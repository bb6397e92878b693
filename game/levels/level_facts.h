// The facts every level table of the game must keep: its size, the order and set of
// room blocks, the record counts, the first room's head, the items' places, and rooms
// that each have a layout of their own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace nirk {

// Every fact the table breaks, one sentence each; empty when it keeps them all.
std::vector<std::string> level_table_problems(const unsigned char *table, size_t size);

// Two rooms whose outlines (the 20 x 13 cells of 16 x 16 pixels that hold a tile's centre)
// differ in fewer cells than this look like copies of each other to a player.
inline constexpr int least_cells_apart = 8;

// Every pair of rooms in the table closer than least_cells_apart, one sentence each.
std::vector<std::string> rooms_alike(const unsigned char *table, size_t size);

}  // namespace nirk
