// SPDX-License-Identifier: GPL-2.0-or-later
// Checks a loaded data file against the objects the game takes from it by index.
#include "resources.h"

#include <filesystem>

#include "shipped_data.h"

namespace nirk {

std::string data_file_path() {
  std::error_code ec;
  // Any entry of that name here is the data file, also a folder or a broken link, which the
  // check then names instead of quietly taking another file.
  if (std::filesystem::exists(std::filesystem::symlink_status(data_file_name, ec))) return data_file_name;
  return shipped_data_file(data_file_name, "games/nirk").string();
}

namespace {

int expected_type(int index) {
  if (index == res_mess || index == res_keys) return DAT_BITMAP;
  if (index >= res_mcon && index <= res_mint) return DAT_MIDI;
  if (index >= sfx_hurt) return DAT_SAMPLE;
  return -1;  // not taken by index
}

const char *type_name(int type) {
  switch (type) {
    case DAT_BITMAP: return "bitmap";
    case DAT_MIDI: return "MIDI";
    default: return "sample";
  }
}

}  // namespace

std::string datafile_problem(const DATAFILE *data) {
  int count = 0;
  while (data[count].type != DAT_END) count++;
  if (count < resource_count)
    return std::string(data_file_name) + " holds " + std::to_string(count) + " objects, the game needs " +
           std::to_string(resource_count);
  for (int i = 0; i < resource_count; i++) {
    int type = expected_type(i);
    if (type < 0) continue;
    if (data[i].type != type)
      return std::string(data_file_name) + ": object " + std::to_string(i) + " is not a " + type_name(type);
    if (type == DAT_BITMAP) {
      const auto *bmp = static_cast<const BITMAP *>(data[i].dat);
      if (bmp->w != 320 || bmp->h != 200)
        return std::string(data_file_name) + ": bitmap " + std::to_string(i) + " is not 320 x 200";
    }
  }
  return {};
}

}  // namespace nirk
