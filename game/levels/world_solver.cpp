// Proves that the built map can be won: world_solver DIR [REPLAY] [--jump-every N].
// DIR holds nirkz.dat (its mask sheet decides what is solid). Prints the rooms reached,
// the places that hold the figure for ever and any way off the map, and writes the
// shortest won game it found to REPLAY. Exit code 0 only for a winnable map without traps.
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game_state.h"
#include "hardware.h"
#include "primitives.h"
#include "world_search.h"

namespace {

// The end screens wait for Space to be pressed and let go: every frame wait flips it.
void flip_space() { key[KEY_SPACE] = !key[KEY_SPACE]; }

}  // namespace

int main(int argc, char **argv) {
  std::string dir, replay_path;
  int jump_every = 1;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--jump-every") == 0 && i + 1 < argc)
      jump_every = std::atoi(argv[++i]);
    else if (dir.empty())
      dir = argv[i];
    else if (replay_path.empty())
      replay_path = argv[i];
  }
  if (dir.empty() || jump_every < 1) {
    std::fprintf(stderr, "usage: world_solver DIR [REPLAY] [--jump-every N]\n");
    return 2;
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
  std::printf("room     places  trapped\n");
  for (const nirk::room_report &room : r.rooms) {
    std::printf("(%d, %d)  %6d  %7d", room.lx, room.ly, room.places, room.trapped_places);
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

  if (r.won && !replay_path.empty()) {
    std::ofstream out(replay_path, std::ios::binary);
    out << "# A won game found by world_solver: frames and controls held (U D L R F, - for none).\n"
        << nirk::write_replay(r.replay);
    if (!out) {
      std::fprintf(stderr, "world_solver: cannot write %s\n", replay_path.c_str());
      return 2;
    }
  }
  return r.won && trapped_rooms == 0 && r.open_edges.empty() ? 0 : 1;
}
