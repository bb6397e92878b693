// A search over the player's moves through the built map, run on the game's own step
// and room-change code with the beasts off: which standing places can be reached, which
// rooms hold the figure for ever, and the shortest won game as a replay.
#pragma once

#include <string>
#include <vector>

#include "input_state.h"

namespace nirk {

struct room_report {
  int lx, ly;
  int places;          // standing places reached in the room, over every set of items held
  int trapped_places;  // of them, places from which no way leads out of the room
  int trapped_x, trapped_y;  // one of those places
};

struct search_result {
  bool won = false;            // (8, 8) reached holding the weapon, keys 1-3 taken, locks 1-3 opened
  int frames = 0;              // length of the shortest such game found, in frames
  std::vector<replay_run> replay;  // its controls, frame by frame from the start
  std::vector<room_report> rooms;  // every room reached
  std::vector<std::string> open_edges;  // moves that left the 8 x 8 map
  long standing_places = 0;
  long frames_simulated = 0;
};

// Runs the search. The resources must be loaded (load_resources) on memory bitmaps and
// `vsync_wait` set; `jump_every` > 1 tries jumps only from every n-th pixel of a floor.
search_result search_world(int jump_every = 1);

}  // namespace nirk
