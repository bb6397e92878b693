// SPDX-License-Identifier: GPL-2.0-or-later
// Writes a stand-in nirkz.dat into a folder: make_test_datafile DIR [no-strip|no-intro|few-objects].
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "test_datafile.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_test_datafile DIR [no-strip|no-intro|few-objects]\n");
    return 2;
  }
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  test_datafile_options options;
  if (argc > 2 && std::strcmp(argv[2], "no-strip") == 0) options.strip_jpeg = false;
  if (argc > 2 && std::strcmp(argv[2], "no-intro") == 0) options.intro_jpeg = false;
  if (argc > 2 && std::strcmp(argv[2], "few-objects") == 0) options.objects = 12;
  return write_test_datafile(argv[1], options) ? 0 : 1;
}
END_OF_MAIN()
