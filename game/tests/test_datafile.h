// SPDX-License-Identifier: GPL-2.0-or-later
// Small stand-in resource files for tests: every object the game takes, built with the dat tool.
#pragma once

#include <string>

struct test_datafile_options {
  bool strip_jpeg = true;  // include NK_GR_JPG
  bool intro_jpeg = true;  // include NK_IN_JPG
  int objects = 25;        // objects by index (bitmaps, MIDI, samples)
};

// Writes `dir`/nirkz.dat; Allegro must be installed (SYSTEM_NONE is enough).
// Returns false when the dat tool failed.
bool write_test_datafile(const std::string &dir, const test_datafile_options &options = {});
