// SPDX-License-Identifier: GPL-2.0-or-later
// The Spectrum's memory map, start-up tables and ROM, and its description for the runtime frame.
#include <algorithm>

#include "machine_state.h"
#include "zx_machine.h"

void zx_map_writes() {
  // 0x0000-0x3FFF is ROM: no write range, so the core ignores writes there.
  z80_add_write(0x4000, 0xFFFF, 0, ROM + 0x4000);
}

void zx_setup() {
  std::fill(INTABLE, INTABLE + 65536, 0xFF);
  for (int high = 0; high < 256; ++high) INTABLE[(high << 8) | 0x1F] = 0;
  zx_build_screen_tables();
}

void zx_copy_rom() { std::copy(ZXROM, ZXROM + 16384, ROM); }

Machine zx_machine(const Screen_mode &mode) {
  return Machine{
      .name = "zxrun",
      .i8080 = false,
      .cycles_per_slice = zx_cycles_per_slice,
      .flash_cycle = 32,
      .flash_on = 16,
      .bitmap_width = 320,
      .bitmap_height = 200,
      .picture_width = 320,
      .picture_height = 200,
      .mode = mode,
      .map_writes = zx_map_writes,
      .setup = zx_setup,
      .copy_rom = zx_copy_rom,
      .read_in = read_in,
      .write_out = write_out,
      .setpalette = setpalette,
      .check_keys = CheckKeys,
      .draw_lines = zx_draw_lines,
      .video_start = 0x4000,
      .video_size = 0x1B00,
      .picture_pending = zx_border_pending,
      .load = sna_load,
  };
}
