// SPDX-License-Identifier: GPL-2.0-or-later
// Test fixture: the core over 64 KB of RAM with small programs poked in.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "z80.h"

class CoreTest : public ::testing::Test {
 protected:
  static inline std::array<uint8_t, 65536> ram;

  void SetUp() override {
    ram.fill(0);
    z80_init_memmap();
    z80_map_fetch(0x0000, 0xFFFF, ram.data());
    z80_add_read(0x0000, 0xFFFF, 0, ram.data());
    z80_add_write(0x0000, 0xFFFF, 0, ram.data());
    z80_set_in(nullptr);
    z80_set_out(nullptr);
    z80_end_memmap();
    z80_set_i8080(0);
    z80_reset();
    z80_set_reg(Z80_REG_SP, 0x8000);
  }

  static void poke(uint16_t address, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) ram[address++] = b;
  }

  static uint16_t word_at(uint16_t address) {
    return static_cast<uint16_t>(ram[address] | (ram[static_cast<uint16_t>(address + 1)] << 8));
  }

  static uint16_t reg(z80_register r) { return z80_get_reg(r); }
};
