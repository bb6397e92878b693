// SPDX-License-Identifier: GPL-2.0-or-later
// The PMD-85's memory map, start-up state and ROM, and its description for the runtime frame.
#include <algorithm>

#include "machine_state.h"
#include "pmd_machine.h"

void pmd_map_writes() {
  // 0x8000-0xB3FF is the ROM: no write range, so the core ignores writes there.
  z80_add_write(0x0000, 0x7FFF, 0, ROM);
  z80_add_write(0xB400, 0xFFFF, 0, ROM + 0xB400);
}

void pmd_setup() {
  z80_set_reg(Z80_REG_PC, 0x8000);
  std::fill(ROM, ROM + 65536, 0);
  std::fill(INTABLE, INTABLE + 65536, 0xFF);
  ktab = 0;
  rpoinlo = rpoinhi = 0;
  portc = 0;
}

void pmd_copy_rom() { std::copy(PMD1ROM, PMD1ROM + 13312, ROM + 0x8000); }

Machine pmd_machine(const Screen_mode &mode) {
  return Machine{
      .name = "pmdrun",
      .i8080 = true,
      .cycles_per_slice = 41943,
      // Blinking bytes show for 16 slices and vanish for 16: about 1.6 blinks a second.
      .flash_cycle = 32,
      .flash_on = 16,
      .bitmap_width = 320,
      .bitmap_height = 256,
      .picture_width = 288,
      .picture_height = 256,
      .mode = mode,
      .map_writes = pmd_map_writes,
      .setup = pmd_setup,
      .copy_rom = pmd_copy_rom,
      .read_in = read_in,
      .write_out = write_out,
      .setpalette = setpalette,
      .check_keys = nullptr,
      .draw_lines = pmd_draw_lines,
      .video_start = 0xC000,
      .video_size = 0x4000,
      .picture_pending = nullptr,
      .load = snp_load,
  };
}
