// SPDX-License-Identifier: GPL-2.0-or-later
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

// A room's inner outline: the cells of 16 x 16 pixels, inside the ring of wall cells along
// its edges, that hold a tile's centre. Two rooms whose inner outlines share more than
// this share of their cells (in per cent of the cells either occupies) look alike to a player.
inline constexpr int most_shared_percent = 60;

// Every pair of rooms in the table that share more than most_shared_percent, one sentence each.
std::vector<std::string> rooms_alike(const unsigned char *table, size_t size);

}  // namespace nirk
