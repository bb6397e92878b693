// SPDX-License-Identifier: GPL-2.0-or-later
// pmdrun-bench: host CPU time per emulated second of pmdrun's machine, at full speed and paced,
// on a moving and a still picture. Needs a display.
// Usage: pmdrun-bench <moving.snp> <still.snp> [seconds]
#include <allegro.h>

#include "pmd_machine.h"
#include "runtime_bench.h"

int main(int argc, char **argv) {
  return run_runtime_bench(pmd_machine(Screen_mode{false, 288, 256, 0, 0}), argc, argv);
}
END_OF_MAIN()
