// SPDX-License-Identifier: GPL-2.0-or-later
// load_resources_probe DIR: the game's whole resource load (file check, library loader,
// object check, both JPEG pictures, palette preparation) on memory bitmaps, without a
// display. Exit 0 when loaded, 1 with the game's message when refused.
#include <allegro.h>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

#include "hardware.h"

int main(int argc, char **argv) {
  if (argc != 2 || chdir(argv[1]) != 0) return 2;
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
  set_color_depth(8);
  screen = create_bitmap(320, 240);
  if (std::string problem = nirk::load_resources(); !problem.empty()) {
    std::fprintf(stderr, "nirk: %s\n", problem.c_str());
    return 1;
  }
  nirk::unload_resources();
  return 0;
}
