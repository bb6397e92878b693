// A search over the player's moves through the built map, run on the game's own step
// and room-change code with the beasts off: which standing places can be reached, which
// rooms hold the figure for ever, from which states victory can no longer be reached,
// and the shortest won game as a replay.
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
  int dead_places;     // of them, places (with the items held) from which victory cannot be reached
};

// A reachable state from which no way leads to victory, and the game that leads there.
struct dead_end {
  int lx, ly, x, y;
  int items;  // bits: key 1, lock 1, weapon, key 2, lock 2, key 3, lock 3
  int frames;
  std::vector<replay_run> replay;
};

struct search_result {
  bool won = false;            // (8, 8) reached holding the weapon, keys 1-3 taken, locks 1-3 opened
  int frames = 0;              // length of the shortest such game found, in frames
  std::vector<replay_run> replay;  // its controls, frame by frame from the start
  std::vector<room_report> rooms;  // every room reached
  std::vector<std::string> open_edges;  // moves that left the 8 x 8 map
  long dead_places = 0;        // reachable states from which victory cannot be reached
  std::vector<dead_end> first_dead_end;  // the nearest of them, when there is one
  long standing_places = 0;
  long frames_simulated = 0;
};

// Runs the search. The resources must be loaded (load_resources) on memory bitmaps and
// `vsync_wait` set; `jump_every` > 1 tries jumps only from every n-th pixel of a floor.
search_result search_world(int jump_every = 1);

}  // namespace nirk
