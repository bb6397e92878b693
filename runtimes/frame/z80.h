// SPDX-License-Identifier: GPL-2.0-or-later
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
 * memory; writes outside every write range are ignored and reads outside
 * every read range give 0xFF. Ranges run from `start` to `end` inclusive;
 * `memory` points at the byte for address `start`. Method 0 is direct
 * memory, the only method: ranges with another method are not mapped. Where
 * ranges overlap, the one added last wins; up to 64 ranges of each kind.
 * z80_init_memmap clears the map; z80_end_memmap closes it (the map is
 * usable as soon as ranges are added). Port handlers may read and change
 * the registers (z80_get_reg, z80_set_reg) and see them live, with PC on the
 * next instruction; a null handler reads 0xFF and ignores writes. */
void z80_init_memmap(void);
void z80_map_fetch(uint16_t start, uint16_t end, uint8_t *memory);
void z80_add_read(uint16_t start, uint16_t end, int method, void *data);
void z80_add_write(uint16_t start, uint16_t end, int method, void *data);
void z80_set_in(z80_in_handler handler);
void z80_set_out(z80_out_handler handler);
void z80_end_memmap(void);

/* Reset state: PC, I, R, IFF1, IFF2 and IM 0; AF and SP 0xFFFF; not halted,
 * no request raised. The memory map and the port handlers are kept. */
void z80_reset(void);

/* Runs whole instructions until at least `cycles` T-states have passed (or
 * z80_stop_emulating was called) and returns the T-states run, which include
 * those of an interrupt accepted since the last run. While halted, the core
 * counts 4 T-states per refresh cycle; PC stays on the HALT instruction. Not
 * to be called from a port handler. */
int z80_emulate(int cycles);
/* From a port handler: the running z80_emulate returns after the current
 * instruction. */
void z80_stop_emulating(void);
/* T-states since the running z80_emulate began, up to the end of the
 * current instruction; between runs, the count of the last run. */
int z80_get_cycles_elapsed(void);

/* Maskable interrupt request with `data` on the bus (IM 0: the instruction
 * run, normally an RST; IM 2: the low byte of the vector address, I the high
 * byte). Between runs it is accepted at once when interrupts are enabled;
 * inside a run (from a port handler) after the current instruction. While
 * interrupts are disabled the request waits, and is lost if lowered first:
 * requests are not queued. A request raised just after EI, which holds
 * interrupts off for one more instruction, is accepted after that
 * instruction even if lowered meanwhile, unless it disables interrupts. */
void z80_raise_IRQ(uint8_t data);
void z80_lower_IRQ(void);

/* 8080 mode (nonzero) or Z80 mode (0, the default); kept across z80_reset.
 * In 8080 mode the core runs the 8080's instruction set with its timings:
 * F holds S Z 0 AC 0 P 1 C (P is parity after arithmetic too, AC the 8080's
 * auxiliary carry, bits 5 and 3 always 0, bit 1 always 1); the opcodes that
 * are Z80 extensions act as the 8080's aliases (08h-38h: NOP, CBh: JMP,
 * D9h: RET, DDh EDh FDh: CALL); IX, IY, I, R and the alternate registers are
 * left alone. IN and OUT give the handlers the port number in both bytes of
 * the address, as the 8080 puts it on the bus. An accepted interrupt runs the
 * data-bus byte as an instruction (an RST takes 11 T-states), whatever the
 * interrupt mode. */
void z80_set_i8080(int on);

uint16_t z80_get_reg(z80_register r);
void z80_set_reg(z80_register r, uint16_t value);

#ifdef __cplusplus
}
#endif

#endif
