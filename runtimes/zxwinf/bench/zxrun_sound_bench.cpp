// SPDX-License-Identifier: GPL-2.0-or-later
// zxrun-sound-bench: zxrun's machine paced for some minutes with its sound on a capture device
// whose clock runs apart from the wall clock: the FIFO level, gaps and pitch minute by minute.
// Usage: zxrun-sound-bench <tone.sna> [minutes] [device clock]
#include <allegro.h>

#include "sound_pacing_bench.h"
#include "zx_machine.h"

int main(int argc, char **argv) {
  return run_sound_pacing_bench(zx_machine(Screen_mode{false, 320, 200, 0, 0}), argc, argv);
}
END_OF_MAIN()
