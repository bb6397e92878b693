// SPDX-License-Identifier: GPL-2.0-or-later
// Snapshot search: the given file, else the first marker in the runtime's own executable.
#include "snapshot_source.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

bool skip_past_marker(FILE *file, char letter) {
  // Built from its letters at run time so the image holds no copy of the marker.
  const int wanted[4] = {'S', 'N', static_cast<unsigned char>(letter), 'B'};
  int last[4] = {-1, -1, -1, -1};
  for (int c = getc(file); c != EOF; c = getc(file)) {
    std::shift_left(last, last + 4, 1);
    last[3] = c;
    if (std::equal(last, last + 4, wanted)) return true;
  }
  return false;
}

Snapshot_source open_snapshot(const char *name, const char *own_exe, char letter) {
  Snapshot_source source;
  std::error_code error;
  // A folder opens as a file on some systems but holds no bytes to read: it counts as not opening.
  if (name && !std::filesystem::is_directory(name, error)) {
    source.file = std::fopen(name, "rb");
    if (source.file) return source;
  }
  FILE *own = std::fopen(own_exe, "rb");
  if (!own) {
    source.error = std::string("cannot open its own executable ") + own_exe;
    return source;
  }
  if (!skip_past_marker(own, letter)) {
    std::fclose(own);
    source.error = name ? std::string("snapshot file ") + name +
                              " does not open and none is appended to " + own_exe
                        : std::string("no snapshot appended to ") + own_exe +
                              "; give a snapshot file as the argument";
    return source;
  }
  source.file = own;
  source.appended = true;
  return source;
}
