// SPDX-License-Identifier: GPL-2.0-or-later
// zxrun: runs a ZX Spectrum 48K snapshot; built windowed, fullscreen and for the MS-DOS target.
#include <allegro.h>

#include "runtime.h"
#include "runtime_options.h"
#include "runtime_variant.h"
#include "zx_machine.h"

namespace {
// The fullscreen and MS-DOS builds show the 320 x 200 picture at the top of a 320 x 240 screen.
constexpr Screen_mode zx_screen_mode = build_variant == Variant::windowed
                                           ? Screen_mode{false, 320, 200, 0, 0}
                                           : Screen_mode{true, 320, 240, 0, 0};
}  // namespace

int main(int argc, char **argv) {
  if (const auto code = answer_runtime_options(argc, argv, "zxrun", "a ZX Spectrum 48K snapshot (.sna, .z80, .szx) or tape (.tap)")) return *code;
  return run_runtime(zx_machine(zx_screen_mode), argc, argv);
}
END_OF_MAIN()
