// SPDX-License-Identifier: GPL-2.0-or-later
// The level table, built from levels/world.lvl: room blocks of tile records and the end block.
#include "levels.h"

namespace nirk {

const unsigned char SCT[] = {
#include "level_table_bytes.inc"
};

const size_t SCT_size = sizeof SCT;

const unsigned char *level_table = SCT;

}  // namespace nirk
