// Proves that the built map can be won from every state it lets the player reach:
//   world_solver DIR [REPLAY] [--jump-every N] [--world SOURCE] [--dead-end-replay FILE]
// DIR holds nirkz.dat (its mask sheet decides what is solid); SOURCE is a level source to
// try in place of the built map. Prints the rooms reached, the places that hold the figure
// for ever, the states from which victory is lost (the first with the game that leads there,
// written to FILE) and any way off the map, and writes the shortest won game to REPLAY.
// Exit code 0 only for a winnable map without traps or dead ends.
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

std::string items_text(int items) {
  static const char *const names[] = {"key 1", "lock 1 opened", "weapon", "key 2", "lock 2 opened", "key 3", "lock 3 opened"};
  std::string text;
  for (int i = 0; i < 7; i++)
    if (items & (1 << i)) text += (text.empty() ? "" : ", ") + std::string(names[i]);
  return text.empty() ? "nothing" : text;
}

}  // namespace

int main(int argc, char **argv) {
  std::string dir, replay_path, world_path, dead_end_path;
  int jump_every = 1;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--jump-every") == 0 && i + 1 < argc)
      jump_every = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--world") == 0 && i + 1 < argc)
      world_path = argv[++i];
    else if (std::strcmp(argv[i], "--dead-end-replay") == 0 && i + 1 < argc)
      dead_end_path = argv[++i];
    else if (dir.empty())
      dir = argv[i];
    else if (replay_path.empty())
      replay_path = argv[i];
  }
  if (dir.empty() || jump_every < 1) {
    std::fprintf(stderr, "usage: world_solver DIR [REPLAY] [--jump-every N] [--world SOURCE] [--dead-end-replay FILE]\n");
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
  const nirk::search_result r = nirk::search_world(jump_every);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();

  int trapped_rooms = 0;
  std::printf("room     places  trapped  lost\n");
  for (const nirk::room_report &room : r.rooms) {
    std::printf("(%d, %d)  %6d  %7d  %4d", room.lx, room.ly, room.places, room.trapped_places, room.dead_places);
    if (room.trapped_places > 0) {
      std::printf("   e.g. at (%d, %d): the figure cannot leave the room", room.trapped_x, room.trapped_y);
      if (!(room.lx == 8 && room.ly == 8)) trapped_rooms++;
    }
    std::printf("\n");
  }
  std::printf("%zu rooms reached, %ld standing places, %ld frames simulated in %.1f s\n", r.rooms.size(),
              r.standing_places, r.frames_simulated, seconds);
  for (const std::string &edge : r.open_edges) std::printf("open edge: %s\n", edge.c_str());
  if (r.won)
    std::printf("won: (8, 8) reached with the weapon, keys 1-3 and locks 1-3 in %d frames (%.1f minutes at 70 Hz)\n",
                r.frames, r.frames / 70.0 / 60.0);
  else
    std::printf("NOT WON: no way reaches (8, 8) with the weapon, keys 1-3 and locks 1-3\n");

  if (r.dead_places == 0) {
    std::printf("no dead end: victory stays reachable from every reachable state\n");
  } else {
    const nirk::dead_end &d = r.first_dead_end.front();
    std::printf("DEAD END: %ld reachable states lose victory; the first, after %d frames: room (%d, %d) at (%d, %d) holding %s\n",
                r.dead_places, d.frames, d.lx, d.ly, d.x, d.y, items_text(d.items).c_str());
    if (!dead_end_path.empty() && !write_replay_file(dead_end_path, "The way into a dead end", d.replay)) return 2;
  }

  // Fire is held throughout: it does not change the figure's moves, and the shots keep the
  // beasts, which the search leaves out, from draining the energy when the game is replayed.
  std::vector<nirk::replay_run> firing = r.replay;
  for (nirk::replay_run &run : firing) run.held.fire = true;
  if (r.won && !replay_path.empty() && !write_replay_file(replay_path, "A won game, fire held,", firing)) return 2;
  return r.won && trapped_rooms == 0 && r.open_edges.empty() && r.dead_places == 0 ? 0 : 1;
}
