// SPDX-License-Identifier: GPL-2.0-or-later
// zxrun-bench: host CPU time per emulated second of zxrun's machine, at full speed and paced,
// on a moving and a still picture. Needs a display.
// Usage: zxrun-bench <moving.sna> <still.sna> [seconds]
#include <allegro.h>

#include "runtime_bench.h"
#include "zx_machine.h"

int main(int argc, char **argv) {
  return run_runtime_bench(zx_machine(Screen_mode{false, 320, 200, 0, 0}), argc, argv);
}
END_OF_MAIN()
