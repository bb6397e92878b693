// The level table: room blocks of tile records (source tile column and row, destination x and y).
#include "levels.h"

namespace nirk {

namespace {

constexpr unsigned char lo(unsigned v) { return static_cast<unsigned char>(v & 0xFF); }
constexpr unsigned char hi(unsigned v) { return static_cast<unsigned char>(v >> 8); }

}  // namespace

#define NIRK_TILE(c, r, dx, dy) lo(c), hi(c), lo(r), hi(r), lo(dx), hi(dx), lo(dy), hi(dy)

const unsigned char SCT[] = {
#include "level_table.inc"
    0, 0, 0, 0,
};

#undef NIRK_TILE

}  // namespace nirk
