// SPDX-License-Identifier: GPL-2.0-or-later
// Writing the output executable: runtime image, marker, snapshot, and "Alleg40.dll" beside it.
#pragma once

#include "file_io.h"
#include "payload.h"
#include "snapshot_conversion.h"

#include <string>

enum Target { targetDos = 0, targetFullscreen = 1, targetWindowed = 2 };

// Largest write of a carried block, and the one buffer through which the snapshot is copied.
constexpr std::size_t carriedChunk = 32768;
constexpr std::size_t snapshotBuffer = 65280;

// Whether a target needs "Alleg40.dll" beside the output.
bool needsDll(int target);

// Writes `image`, the four bytes of `marker` and the file at `snapshotPath` to `outputPath`
// and, when `dll` is given, `dll` as "Alleg40.dll" in the output's folder. Both are written to
// new files in that folder and put in place only once complete, the output last, so a program
// started from the old output keeps its files; an "Alleg40.dll" holding `dll` already is left
// alone. On a failure FileError is thrown, the previous output and DLL stay as they were and no
// new file is left; a write that reports fewer bytes than given counts as a full disk. An
// output or DLL that is the snapshot, a DLL that is the output, or a folder in their place is
// refused as a file in use. With `conversion`, a snapshot it applies to is read whole and its
// conversion appended instead (SnapshotError when there is none, before any file is written).
void writeOutput(FileSystem& files, const Payload& image, const char* marker, const std::string& snapshotPath,
                 const std::string& outputPath, const Payload* dll, const SnapshotConversion* conversion = nullptr);
