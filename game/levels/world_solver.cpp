// SPDX-License-Identifier: GPL-2.0-or-later
// Proves the rules of the built map over every way of holding the controls:
//   world_solver DIR [REPLAY] [--jump-every N] [--world SOURCE] [--breach-replay FILE]
//                [--blocked-drift-is-ground]
// DIR holds nirkz.dat (its mask sheet decides what is solid); SOURCE is a level source to
// try in place of the built map; the last option plays the earlier falling rule, under which
// walls could be climbed. Prints the rooms reached, the states that hold the figure for ever,
// every broken rule with its first state (the game leading there written to FILE) and any
// way off the map, and writes the shortest won game to REPLAY.
// Exit code 0 only for a map that keeps every rule and is won holding every item.
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_state.h"
#include "hardware.h"
#include "level_source.h"
#include "levels.h"
#include "player.h"
#include "primitives.h"
#include "world_search.h"

namespace {

// The end screens wait for Space to be pressed and let go: every frame wait flips it.
void flip_space() { key[KEY_SPACE] = !key[KEY_SPACE]; }

bool write_replay_file(const std::string &path, const char *what, const std::vector<nirk::replay_run> &runs) {
  std::ofstream out(path, std::ios::binary);
  out << "# " << what << " found by world_solver: frames and controls held (U D L R F, - for none).\n"
      << nirk::write_replay(runs);
  if (!out) std::fprintf(stderr, "world_solver: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char **argv) {
  std::string dir, replay_path, world_path, breach_path;
  nirk::search_options options;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--jump-every") == 0 && i + 1 < argc)
      options.jump_every = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--world") == 0 && i + 1 < argc)
      world_path = argv[++i];
    else if (std::strcmp(argv[i], "--breach-replay") == 0 && i + 1 < argc)
      breach_path = argv[++i];
    else if (std::strcmp(argv[i], "--blocked-drift-is-ground") == 0)
      nirk::blocked_drift_is_ground = true;
    else if (dir.empty())
      dir = argv[i];
    else if (replay_path.empty())
      replay_path = argv[i];
  }
  if (dir.empty() || options.jump_every < 1) {
    std::fprintf(stderr,
                 "usage: world_solver DIR [REPLAY] [--jump-every N] [--world SOURCE] [--breach-replay FILE] "
                 "[--blocked-drift-is-ground]\n");
    return 2;
  }
  std::vector<unsigned char> world;
  if (!world_path.empty()) {
    std::ifstream in(world_path, std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in || !nirk::compile_level_source(source, world, error)) {
      std::fprintf(stderr, "world_solver: %s: %s\n", world_path.c_str(), in ? error.c_str() : "cannot read");
      return 2;
    }
    nirk::level_table = world.data();
  }
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "world_solver: cannot enter %s\n", dir.c_str());
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
  set_color_depth(8);
  screen = create_bitmap(320, 240);
  nirk::zvuk = false;
  nirk::vsync_wait = flip_space;
  if (std::string problem = nirk::load_resources(); !problem.empty()) {
    std::fprintf(stderr, "world_solver: %s\n", problem.c_str());
    return 2;
  }

  const auto begun = std::chrono::steady_clock::now();
  const nirk::search_result r = nirk::search_world(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();

  int trapped_rooms = 0;
  std::printf("room     states  trapped  lost\n");
  for (const nirk::room_report &room : r.rooms) {
    std::printf("(%d, %d)  %6d  %7d  %4d", room.lx, room.ly, room.states, room.trapped_states, room.dead_states);
    if (room.trapped_states > 0) {
      std::printf("   e.g. at (%d, %d): the figure cannot leave the room", room.trapped_x, room.trapped_y);
      trapped_rooms++;
    }
    std::printf("\n");
  }
  std::printf("%zu rooms reached, %ld standing states, %ld moves, %ld frames simulated in %.1f s%s\n", r.rooms.size(),
              r.standing_states, r.moves, r.frames_simulated, seconds,
              options.jump_every > 1 ? " (jumps from every few pixels only)" : "");
  for (const std::string &edge : r.open_edges) std::printf("open edge: %s\n", edge.c_str());
  if (r.won)
    std::printf("won: (8, 8) reached with the weapon in %ld frames (%.1f minutes at 70 Hz), %s\n", r.frames,
                r.frames / 70.0 / 60.0, r.won_holding_all ? "holding every item" : "NOT HOLDING EVERY ITEM");
  else
    std::printf("NOT WON: no way reaches (8, 8) with the weapon\n");

  for (const nirk::breach &b : r.breaches) {
    std::printf("BROKEN: %s, in %ld moves; the first in room (%d, %d) at (%d, %d) holding %s", b.rule.c_str(), b.moves,
                b.lx, b.ly, b.x, b.y, nirk::items_text(b.items).c_str());
    if (b.frames >= 0)
      std::printf(", after %ld frames\n", b.frames);
    else
      std::printf(", reached only in a later game\n");
  }
  // Fire is held throughout the games written: it does not change the figure's moves, and the
  // shots keep the beasts, which the search leaves out, from draining the energy in a replay.
  auto firing = [](std::vector<nirk::replay_run> runs) {
    for (nirk::replay_run &run : runs) run.held.fire = true;
    return runs;
  };
  if (r.breaches.empty())
    std::printf("every rule kept: victory stays reachable, no lock is passed closed, (8, 8) leads to an end screen\n");
  else if (!breach_path.empty() && r.breaches.front().frames >= 0 &&
           !write_replay_file(breach_path, ("The way to the first broken rule (" + r.breaches.front().rule + "), fire held,").c_str(),
                              firing(r.breaches.front().replay)))
    return 2;
  if (r.won && !replay_path.empty() && !write_replay_file(replay_path, "A won game, fire held,", firing(r.replay))) return 2;
  return r.won && r.won_holding_all && trapped_rooms == 0 && r.open_edges.empty() && r.breaches.empty() ? 0 : 1;
}
