// SPDX-License-Identifier: GPL-2.0-or-later
/* Builds against z80.h as C and runs a short program through the C API:
 * LD A,2Ah; OUT (0FEh),A; HALT. Exit code 0 when the port saw 2Ah. */
#include <stdio.h>

#include "z80.h"

static uint8_t memory[65536];
static int port_value = -1;

static void out_handler(uint16_t port, uint8_t value) {
  if ((port & 0xFF) == 0xFE) port_value = value;
}

int main(void) {
  static const uint8_t program[] = {0x3E, 0x2A, 0xD3, 0xFE, 0x76};
  for (unsigned k = 0; k < sizeof program; ++k) memory[k] = program[k];
  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, memory);
  z80_add_read(0x0000, 0xFFFF, 0, memory);
  z80_add_write(0x0000, 0xFFFF, 0, memory);
  z80_set_out(out_handler);
  z80_end_memmap();
  z80_reset();
  int ran = z80_emulate(100);
  if (port_value != 0x2A || ran < 100 || z80_get_reg(Z80_REG_PC) != 4) {
    printf("port %d, %d T-states, PC %u\n", port_value, ran, (unsigned)z80_get_reg(Z80_REG_PC));
    return 1;
  }
  return 0;
}
