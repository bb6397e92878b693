// SPDX-License-Identifier: GPL-2.0-or-later
// The resource data file: object indices, the JPEG object names, and a check of its contents.
#pragma once

#include <allegro.h>

#include <string>

namespace nirk {

inline constexpr const char *data_file_name = "nirkz.dat";
inline constexpr const char *strip_object = "#NK_GR_JPG";
inline constexpr const char *intro_object = "#NK_IN_JPG";

// The data file the game reads: "nirkz.dat" in the current directory when it is there,
// else the one beside the program or in the installed data folder.
std::string data_file_path();

enum resource_index {
  res_mess = 0,
  res_keys = 3,
  res_mcon = 4,
  res_mgam = 5,
  res_mgov = 6,
  res_mint = 7,
  sfx_hurt = 8,
  sfx_beast = 9,
  sfx_shot = 10,
  sfx_death = 11,
  sfx_ambience = 23,
  sfx_key = 24,
  resource_count = 25,
};

// What is wrong with a loaded data file, or an empty text when every object the
// game takes by index is there with its kind and size.
std::string datafile_problem(const DATAFILE *data);

}  // namespace nirk
