// Benchmark of a runtime's machine: host CPU per emulated second at full speed and paced,
// on a moving and on a still picture. Needs a display.
#pragma once

#include "machine.h"

// Usage: <program> <moving snapshot> <still snapshot> [seconds]; prints the figures and
// returns the process exit code.
int run_runtime_bench(const Machine &m, int argc, char **argv);
