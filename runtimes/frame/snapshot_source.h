// SPDX-License-Identifier: GPL-2.0-or-later
// Finds the snapshot to run: a file named on the command line, or the bytes after the marker in the own executable.
#pragma once

#include <cstdio>
#include <string>

struct Snapshot_source {
  FILE *file = nullptr;  // positioned at the snapshot's first byte; null on failure
  std::string error;     // one-line reason when `file` is null
  bool appended = false; // the bytes after the marker in the own executable, not a named file
};

// Reads `file` up to and including the first "S", "N", `letter`, "B" sequence.
// Returns false when the file ends first.
bool skip_past_marker(FILE *file, char letter);

// Opens `name` when given and readable; otherwise opens `own_exe` and skips past
// the marker with third byte `letter`.
Snapshot_source open_snapshot(const char *name, const char *own_exe, char letter);
