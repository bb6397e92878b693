// SPDX-License-Identifier: GPL-2.0-or-later
// The runtime frame around one machine: start-up, the main loop of slices, pacing and the way out.
#pragma once

#include <string>

#include "machine.h"

enum class Pacing { paced, full_speed };

// Slices per second when paced: the display refresh the emulated machine expects.
constexpr int slices_per_second = 50;

// Memory map and processor mode of the machine for the core (start-up step 1), then the
// core's reset; the next slice shows its picture whether or not it changed.
void build_memory_map(const Machine &m);

// Start-up up to and including the snapshot load, then the sound; returns an empty string or a
// one-line error.
std::string frame_start(const Machine &m, int argc, char **argv);

// One slice: emulate (and make its sound), one interrupt, sample keys, draw, and show the
// picture when it differs from the one last shown; `phase` is the flash phase.
void frame_slice(const Machine &m, int &phase, Pacing pacing);

// Releases what frame_start set up and returns to text mode.
void frame_end();

// The whole run until ESC; returns the process exit code (0, or 1 after a message on stderr).
int run_runtime(const Machine &m, int argc, char **argv);
