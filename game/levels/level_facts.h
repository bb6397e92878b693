// The facts every level table of the game must keep: its size, the order and set of
// room blocks, the record counts, the first room's head and the items' places.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace nirk {

// Every fact the table breaks, one sentence each; empty when it keeps them all.
std::vector<std::string> level_table_problems(const unsigned char *table, size_t size);

}  // namespace nirk
