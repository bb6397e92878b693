// SPDX-License-Identifier: GPL-2.0-or-later
// Benchmark of a runtime's machine: host CPU per emulated second at full speed and paced,
// on a moving and on a still picture. Needs a display.
#pragma once

#include "machine.h"

// Usage: <program> [--capture-sound] <moving snapshot> <still snapshot> [seconds]; prints the
// figures and returns the process exit code. --capture-sound plays the sound into the capture
// device on the wall clock, for the figures with sound on where there is no sound card.
int run_runtime_bench(const Machine &m, int argc, char **argv);
