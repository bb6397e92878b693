/* Z80 processor core: memory map with direct ranges, port callbacks,
 * register access, cycle-bounded execution and interrupt requests.
 * One processor per program; usable from C and C++. */
#ifndef Z80_H
#define Z80_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  Z80_REG_AF,
  Z80_REG_BC,
  Z80_REG_DE,
  Z80_REG_HL,
  Z80_REG_IX,
  Z80_REG_IY,
  Z80_REG_PC,
  Z80_REG_SP,
  Z80_REG_AF2,
  Z80_REG_BC2,
  Z80_REG_DE2,
  Z80_REG_HL2,
  Z80_REG_IFF1,
  Z80_REG_IFF2,
  Z80_REG_IR,        /* I in the high byte, R in the low byte */
  Z80_REG_IM,
  Z80_REG_IRQVector, /* data-bus byte of the pending request */
  Z80_REG_IRQLine    /* 1 while a maskable request is raised */
} z80_register;

typedef uint8_t (*z80_in_handler)(uint16_t port);
typedef void (*z80_out_handler)(uint16_t port, uint8_t value);

/* Memory map: opcode fetches and data reads come straight from the mapped
 * memory; writes outside every write range are ignored. `memory` points at
 * the byte for address `start`. Method 0 is direct memory. */
void z80_init_memmap(void);
void z80_map_fetch(uint16_t start, uint16_t end, uint8_t *memory);
void z80_add_read(uint16_t start, uint16_t end, int method, void *data);
void z80_add_write(uint16_t start, uint16_t end, int method, void *data);
void z80_set_in(z80_in_handler handler);
void z80_set_out(z80_out_handler handler);
void z80_end_memmap(void);

void z80_reset(void);

/* Runs instructions until at least `cycles` T-states have passed (or
 * z80_stop_emulating was called); returns the T-states run. */
int z80_emulate(int cycles);
void z80_stop_emulating(void);
/* T-states since the running z80_emulate began. */
int z80_get_cycles_elapsed(void);

/* Maskable interrupt request with `data` on the bus; accepted at once when
 * interrupts are enabled. A request lowered before acceptance is lost. */
void z80_raise_IRQ(uint8_t data);
void z80_lower_IRQ(void);

uint16_t z80_get_reg(z80_register r);
void z80_set_reg(z80_register r, uint16_t value);

#ifdef __cplusplus
}
#endif

#endif
