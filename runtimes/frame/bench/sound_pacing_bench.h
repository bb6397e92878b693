// SPDX-License-Identifier: GPL-2.0-or-later
// Benchmark of the sound's pacing: a machine runs paced on the wall clock for some minutes,
// its sound played by the capture device on a clock of its own that runs a little fast or
// slow, as a sound card's does; each minute shows whether the emulation and the device stay
// in step (the FIFO's level), any gap on either side, and the tone's pitch, which must not drift.
#pragma once

#include "machine.h"

// Usage: <program> <snapshot playing a steady tone> [minutes] [device clock, 1.0005 = 0.05 % fast];
// prints the figures and returns the process exit code. Needs a display.
int run_sound_pacing_bench(const Machine &m, int argc, char **argv);
