// Writing the output executable: runtime image, marker, snapshot, and "Alleg40.dll" beside it.
#pragma once

#include "file_io.h"
#include "payload.h"

#include <string>

enum Target { targetDos = 0, targetFullscreen = 1, targetWindowed = 2 };

struct OutputJob {
    std::string snapshotPath;
    std::string outputPath;
    int target;
    const CarriedPayloads* payloads;
    const char* marker; // four bytes
};

// Largest write of a carried block, and the one buffer through which the snapshot is copied.
constexpr std::size_t carriedChunk = 32768;
constexpr std::size_t snapshotBuffer = 65280;

// Whether a target needs "Alleg40.dll" beside the output.
bool needsDll(int target);

// Writes the output of `job`, and "Alleg40.dll" for targets 1 and 2. On a failure the files
// opened so far are closed, what was written stays, and FileError is thrown; a write that
// reports fewer bytes than given counts as a full disk, and an output or DLL that is the
// snapshot (or the DLL that is the output) is refused as a file in use.
void writeOutput(FileSystem& files, const OutputJob& job);
