// SPDX-License-Identifier: GPL-2.0-or-later
// A search over every way of holding the controls through the built map, run on the game's
// own step and room-change code with the beasts off. The controls act only in frames in
// which the figure stands; between two such frames its way is fixed whatever is held. So
// the search goes from standing state to standing state (room, position, jump counters,
// items held), trying every combination of up, left and right at each, and so covers every
// input held for any number of frames. Down and fire only aim and fire the shot.
#pragma once

#include <string>
#include <vector>

#include "input_state.h"

namespace nirk {

struct search_options {
  int jump_every = 1;  // > 1: jumps only from every n-th pixel of a floor, a quicker partial search
};

struct room_report {
  int lx, ly;
  int states;          // standing states reached in the room
  int trapped_states;  // of them, states from which no way leads out of the room
  int trapped_x, trapped_y;  // the place of one of those
  int dead_states;     // of them, states from which victory cannot be reached
};

// A rule of the world that some reachable state breaks: how many moves break it, the
// first such state (fewest frames from the start of a game) and the game that leads there.
struct breach {
  std::string rule;
  long moves = 0;
  int lx = 0, ly = 0, x = 0, y = 0;
  int items = 0;  // bits: key 1, lock 1, weapon, key 2, lock 2, key 3, lock 3
  long frames = -1;  // -1: reached only in a later game, whose jump counters the game before left
  std::vector<replay_run> replay;
};

struct search_result {
  bool won = false;                // (8, 8) reached with the weapon
  long frames = 0;                 // the shortest such game, in frames from the start
  std::vector<replay_run> replay;  // its controls
  bool won_holding_all = false;    // the shortest game also holds keys 1-3 and has opened locks 1-3
  std::vector<room_report> rooms;  // every room reached
  std::vector<std::string> open_edges;  // ways off the 8 x 8 map, or falls without end
  std::vector<breach> breaches;    // broken rules, the nearest first
  long standing_states = 0;
  long moves = 0;
  long frames_simulated = 0;
};

// Runs the search. The resources must be loaded (load_resources) on memory bitmaps and
// `vsync_wait` set. The rules proved: victory stays reachable from every reachable state;
// no lock is passed while closed (its key not used); room (8, 8) is only ever entered into
// one of the two end screens.
search_result search_world(const search_options &options);

// Bits of the items held, as in breach::items.
std::string items_text(int items);

}  // namespace nirk
