// SPDX-License-Identifier: GPL-2.0-or-later
// Z80 processor core behind z80.h (with its 8080 mode): memory map, interrupt requests, register
// access and the instruction loop.
#include "z80.h"

#include <climits>

#include "alu.h"
#include "alu_8080.h"
#include "flag_tables.h"
#include "memory_map.h"
#include "z80_probe.h"

namespace {

struct Cpu {
  uint8_t a, f, b, c, d, e, h, l;
  uint16_t af2, bc2, de2, hl2;
  uint16_t ix, iy, sp, pc, wz;
  uint8_t i, r;
  uint8_t iff1, iff2, im;
  bool halted;
  bool i8080;          // 8080 mode
  bool ei_delay;       // the instruction after EI has not run yet
  bool irq_line;
  bool irq_latched;    // raised while only the EI delay held it off
  uint8_t irq_vector;
  int injected_opcode; // data-bus byte (IM 0, 8080 mode) waiting to run as an instruction, or -1
  unsigned qpc;        // address after the last flag-changing instruction
  int pending_t;       // interrupt acceptance done outside z80_emulate
  int elapsed;
  bool running;
  bool stop;
  z80_in_handler in;
  z80_out_handler out;
};

constexpr unsigned kNoQ = 0x10000;

Cpu s;

void push_outside_run(uint16_t value) {
  s.sp = static_cast<uint16_t>(s.sp - 1);
  memory_write(s.sp, static_cast<uint8_t>(value >> 8));
  s.sp = static_cast<uint16_t>(s.sp - 1);
  memory_write(s.sp, static_cast<uint8_t>(value));
}

// Accepts the maskable interrupt on the state in `s` and returns its T-states.
int accept_interrupt() {
  if (s.halted) {
    s.halted = false;
    s.pc = static_cast<uint16_t>(s.pc + 1);
  }
  s.iff1 = s.iff2 = 0;
  s.irq_latched = false;
  s.qpc = kNoQ;
  s.r = static_cast<uint8_t>((s.r & 0x80) | ((s.r + 1) & 0x7F));
  if (s.i8080) {
    // The 8080 runs the byte on the data bus as an instruction.
    if ((s.irq_vector & 0xC7) == 0xC7) {
      push_outside_run(s.pc);
      s.pc = s.irq_vector & 0x38;
      return 11;
    }
    s.injected_opcode = s.irq_vector;
    return 0;
  }
  switch (s.im) {
    case 0:
      if ((s.irq_vector & 0xC7) == 0xC7) {
        push_outside_run(s.pc);
        s.pc = s.wz = s.irq_vector & 0x38;
        return 13;
      }
      // Any other byte runs as the first byte of an instruction; the
      // acknowledge cycle adds 2 wait states to its opcode fetch.
      s.injected_opcode = s.irq_vector;
      return 2;
    case 1:
      push_outside_run(s.pc);
      s.pc = s.wz = 0x38;
      return 13;
    default: {
      push_outside_run(s.pc);
      uint16_t table = static_cast<uint16_t>((s.i << 8) | s.irq_vector);
      s.pc = static_cast<uint16_t>(memory_read(table) | (memory_read(static_cast<uint16_t>(table + 1)) << 8));
      s.wz = s.pc;
      return 19;
    }
  }
}

#include "instruction_macros.h"

// Runs instructions until `cycles` T-states have passed. Flat: fetches and
// reads all come from one contiguous 64 KB block. I8080: the 8080's
// instruction set and timings.
template <bool Flat, bool I8080>
int run(int cycles) {
  const uint8_t *const flat = memory_flat();
  uint8_t a, f, b, c, d, e, h, l;
  uint16_t af2, bc2, de2, hl2, IX, IY, SP, PC, WZ;
  unsigned rc, qpc;
  uint16_t tmp = 0;
  int t = s.pending_t;
  int limit;
  uint8_t op;
  s.pending_t = 0;
  LOAD_REGS();

  for (;;) {
    // Instruction boundary. The instruction after EI is never interrupted;
    // an accepted interrupt is taken even when the budget is used up.
    bool in_ei_delay = s.ei_delay;
    if (!in_ei_delay) {
      if (s.iff1 && (s.irq_line || s.irq_latched)) {
        SAVE_REGS();
        t += accept_interrupt();
        LOAD_REGS();
      }
      s.irq_latched = false;
    }
    if (s.injected_opcode >= 0) {
      op = static_cast<uint8_t>(s.injected_opcode);
      s.injected_opcode = -1;
      t += 4;
      limit = t;
      goto dispatch;
    }
    if (t >= cycles || s.stop) break;
    if (s.halted) {
      // HALT repeats 4 T-state NOPs (each refreshing R) until an interrupt.
      int nops = (cycles - t + 3) / 4;
      t += nops * 4;
      rc += static_cast<unsigned>(nops);
      break;
    }
    s.ei_delay = false;
    limit = in_ei_delay ? t + 1 : cycles;
    while (t < limit) {
      op = FETCH();
      ++rc;
      t += 4;
    dispatch:
      if constexpr (I8080) {
        switch (op) {
#include "ops_8080.inc"
        }
      } else {
        switch (op) {
#include "ops_main.inc"
        }
      }
    }
  }

  SAVE_REGS();
  return t;
}

}  // namespace

extern "C" {

void z80_init_memmap(void) { memory_clear(); }

void z80_map_fetch(uint16_t start, uint16_t end, uint8_t *memory) { memory_add(MapKind::Fetch, start, end, memory); }

void z80_add_read(uint16_t start, uint16_t end, int method, void *data) {
  if (method == 0) memory_add(MapKind::Read, start, end, static_cast<uint8_t *>(data));
}

void z80_add_write(uint16_t start, uint16_t end, int method, void *data) {
  if (method == 0) memory_add(MapKind::Write, start, end, static_cast<uint8_t *>(data));
}

void z80_set_in(z80_in_handler handler) { s.in = handler; }
void z80_set_out(z80_out_handler handler) { s.out = handler; }
void z80_end_memmap(void) {}

void z80_reset(void) {
  z80_in_handler in = s.in;
  z80_out_handler out = s.out;
  bool i8080 = s.i8080;
  s = Cpu{};
  s.in = in;
  s.out = out;
  s.i8080 = i8080;
  s.a = 0xFF;
  s.f = i8080 ? i8080_flags(0xFF) : 0xFF;
  s.sp = 0xFFFF;
  s.injected_opcode = -1;
  s.qpc = kNoQ;
}

int z80_emulate(int cycles) {
  if (cycles > INT_MAX - 64) cycles = INT_MAX - 64;
  s.running = true;
  s.stop = false;
  s.elapsed = 0;
  int t;
  if (s.i8080)
    t = memory_flat() ? run<true, true>(cycles) : run<false, true>(cycles);
  else
    t = memory_flat() ? run<true, false>(cycles) : run<false, false>(cycles);
  s.running = false;
  s.elapsed = t;
  return t;
}

void z80_stop_emulating(void) { s.stop = true; }

int z80_get_cycles_elapsed(void) { return s.elapsed; }

void z80_raise_IRQ(uint8_t data) {
  s.irq_line = true;
  s.irq_vector = data;
  if (s.running || !s.iff1) return;
  if (s.ei_delay)
    s.irq_latched = true;
  else
    s.pending_t += accept_interrupt();
}

void z80_lower_IRQ(void) { s.irq_line = false; }

void z80_set_i8080(int on) {
  s.i8080 = on != 0;
  if (s.i8080) s.f = i8080_flags(s.f);
}

uint16_t z80_get_reg(z80_register r) {
  switch (r) {
    case Z80_REG_AF: return static_cast<uint16_t>((s.a << 8) | s.f);
    case Z80_REG_BC: return static_cast<uint16_t>((s.b << 8) | s.c);
    case Z80_REG_DE: return static_cast<uint16_t>((s.d << 8) | s.e);
    case Z80_REG_HL: return static_cast<uint16_t>((s.h << 8) | s.l);
    case Z80_REG_IX: return s.ix;
    case Z80_REG_IY: return s.iy;
    case Z80_REG_PC: return s.pc;
    case Z80_REG_SP: return s.sp;
    case Z80_REG_AF2: return s.af2;
    case Z80_REG_BC2: return s.bc2;
    case Z80_REG_DE2: return s.de2;
    case Z80_REG_HL2: return s.hl2;
    case Z80_REG_IFF1: return s.iff1;
    case Z80_REG_IFF2: return s.iff2;
    case Z80_REG_IR: return static_cast<uint16_t>((s.i << 8) | s.r);
    case Z80_REG_IM: return s.im;
    case Z80_REG_IRQVector: return s.irq_vector;
    case Z80_REG_IRQLine: return s.irq_line;
  }
  return 0;
}

void z80_set_reg(z80_register r, uint16_t v) {
  uint8_t hi = static_cast<uint8_t>(v >> 8);
  uint8_t lo = static_cast<uint8_t>(v);
  switch (r) {
    case Z80_REG_AF: s.a = hi; s.f = s.i8080 ? i8080_flags(lo) : lo; break;
    case Z80_REG_BC: s.b = hi; s.c = lo; break;
    case Z80_REG_DE: s.d = hi; s.e = lo; break;
    case Z80_REG_HL: s.h = hi; s.l = lo; break;
    case Z80_REG_IX: s.ix = v; break;
    case Z80_REG_IY: s.iy = v; break;
    case Z80_REG_PC: s.pc = v; s.halted = false; s.qpc = kNoQ; break;
    case Z80_REG_SP: s.sp = v; break;
    case Z80_REG_AF2: s.af2 = v; break;
    case Z80_REG_BC2: s.bc2 = v; break;
    case Z80_REG_DE2: s.de2 = v; break;
    case Z80_REG_HL2: s.hl2 = v; break;
    case Z80_REG_IFF1: s.iff1 = v != 0; break;
    case Z80_REG_IFF2: s.iff2 = v != 0; break;
    case Z80_REG_IR: s.i = hi; s.r = lo; break;
    case Z80_REG_IM: s.im = static_cast<uint8_t>(v > 2 ? 2 : v); break;
    case Z80_REG_IRQVector: s.irq_vector = lo; break;
    case Z80_REG_IRQLine: s.irq_line = v != 0; break;
  }
}

}  // extern "C"

namespace z80_probe {
uint16_t memptr() { return s.wz; }
void set_memptr(uint16_t value) { s.wz = value; }
bool halted() { return s.halted; }
void set_halted(bool value) { s.halted = value; }
void set_flags_changed_last(bool value) { s.qpc = value ? s.pc : kNoQ; }
}  // namespace z80_probe
