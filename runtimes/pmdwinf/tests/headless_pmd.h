// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture: the PMD-85 machine on Allegro's memory-only system, with memory bitmaps for `bmp` and the screen.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "headless_allegro.h"
#include "machine_state.h"
#include "pmd_machine.h"
#include "runtime.h"

class HeadlessPmd : public HeadlessAllegro {
 protected:
  void SetUp() override {
    std::fill(key, key + KEY_MAX, 0);
    build_memory_map(machine);
    pmd_setup();
    pmd_copy_rom();
    bmp = create_bitmap(320, 256);
    clear_to_color(bmp, 9);
    screen = create_bitmap(640, 400);
    clear_to_color(screen, 9);
  }

  // Runs an 8080 program placed at 0x0000 for one slice's worth of cycles.
  static void run_program(std::initializer_list<uint8_t> code) {
    std::copy(code.begin(), code.end(), ROM);
    z80_set_reg(Z80_REG_PC, 0x0000);
    z80_emulate(1000);
  }

  const Machine machine = pmd_machine(Screen_mode{true, 640, 400, 176, 72});
};
