// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture: the Spectrum machine on Allegro's memory-only system, with memory bitmaps for `bmp` and the screen.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "headless_allegro.h"
#include "machine_state.h"
#include "runtime.h"
#include "zx_machine.h"

class HeadlessMachine : public HeadlessAllegro {
 protected:
  void SetUp() override {
    std::fill(ROM, ROM + 65536, 0);
    std::fill(key, key + KEY_MAX, 0);
    oldbord = newbord = 0;
    zx_setup();
    build_memory_map(machine);
    zx_copy_rom();
    bmp = create_bitmap(320, 200);
    clear_to_color(bmp, 9);
    screen = create_bitmap(320, 240);
  }

  const Machine machine = zx_machine(Screen_mode{false, 320, 200, 0, 0});
};
