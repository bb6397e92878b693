// SPDX-License-Identifier: GPL-2.0-or-later
// The map of 8 x 8 rooms: room types, drawing a room from the level table, moving between rooms.
#pragma once

#include <cstddef>

namespace nirk {

// The level table: room blocks of 8-byte tile records, ended by a block of length 0.
extern const unsigned char SCT[];
extern const size_t SCT_size;

// The table loadlev draws rooms from: SCT, unless a tool that tries another world points it there.
extern const unsigned char *level_table;

// Type 1 to 6 of room (column, row); rooms off the map are of type 1.
int room_type(int column, int row);

// The tile records of a room in a level table, or null when it has none.
const unsigned char *find_room(const unsigned char *table, int column, int row, size_t *record_count);

// Stamps tile records into `vram` and `vrammask`, skipping items already taken.
void draw_room(const unsigned char *records, size_t record_count);

// Sets `typlevelu` and copies the room's background into `pz`.
void initpoz();

// Makes room (lx, ly) current; in room (8, 8) it runs the end of the game.
void loadlev();

// True when the figure stands on an edge of the playing area with no room of the map beyond.
bool leaves_map();

// Moves into the next room when the figure stands on an edge of the playing area; on an
// edge of the map it keeps the figure one pixel inside instead.
void change_room();

}  // namespace nirk
