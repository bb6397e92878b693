// SPDX-License-Identifier: GPL-2.0-or-later
// pmdrun: runs a PMD-85 snapshot; built windowed, fullscreen and for the MS-DOS target.
#include <allegro.h>

#include "pmd_machine.h"
#include "runtime.h"
#include "runtime_options.h"
#include "runtime_variant.h"

namespace {
// The 288 x 256 picture: alone in the window, centred on 640 x 400 fullscreen and on the
// MS-DOS target's 320 x 400.
constexpr Screen_mode pmd_screen_mode = build_variant == Variant::windowed     ? Screen_mode{false, 288, 256, 0, 0}
                                        : build_variant == Variant::fullscreen ? Screen_mode{true, 640, 400, 176, 72}
                                                                               : Screen_mode{true, 320, 400, 16, 72};
}  // namespace

int main(int argc, char **argv) {
  if (const auto code = answer_runtime_options(argc, argv, "pmdrun", "a PMD-85 snapshot (.snp)")) return *code;
  return run_runtime(pmd_machine(pmd_screen_mode), argc, argv);
}
END_OF_MAIN()
