// SPDX-License-Identifier: GPL-2.0-or-later
// Building blocks of the instruction loop in z80.cpp: memory and port
// access, register pairs, flag-setting and block instructions. They work on
// the register locals of run() and are included only there.
#pragma once

// Register locals of run(): kept out of memory so that stores through the
// mapped memory pointers cannot force them to be reloaded.
#define SAVE_REGS()                                              \
  do {                                                           \
    s.a = a; s.f = f; s.b = b; s.c = c; s.d = d; s.e = e;        \
    s.h = h; s.l = l; s.af2 = af2; s.bc2 = bc2; s.de2 = de2;     \
    s.hl2 = hl2; s.ix = IX; s.iy = IY; s.sp = SP; s.pc = PC;     \
    s.wz = WZ; s.r = static_cast<uint8_t>((s.r & 0x80) | (rc & 0x7F)); \
    s.qpc = qpc; s.elapsed = t;                                  \
  } while (0)

#define LOAD_REGS()                                              \
  do {                                                           \
    a = s.a; f = s.f; b = s.b; c = s.c; d = s.d; e = s.e;        \
    h = s.h; l = s.l; af2 = s.af2; bc2 = s.bc2; de2 = s.de2;     \
    hl2 = s.hl2; IX = s.ix; IY = s.iy; SP = s.sp; PC = s.pc;     \
    WZ = s.wz; rc = s.r; qpc = s.qpc;                            \
  } while (0)

#define RD(addr) (Flat ? flat[static_cast<uint16_t>(addr)] : memory_read(static_cast<uint16_t>(addr)))
#define WR(addr, v) memory_write(static_cast<uint16_t>(addr), static_cast<uint8_t>(v))
#define FETCH() (Flat ? flat[PC++] : memory_fetch(PC++))
#define FETCH16(dst)                              \
  do {                                            \
    uint16_t lo_ = FETCH();                       \
    dst = static_cast<uint16_t>(lo_ | (FETCH() << 8)); \
  } while (0)
#define PUSH16(v)                                 \
  do {                                            \
    uint16_t pv_ = static_cast<uint16_t>(v);      \
    --SP;                                         \
    WR(SP, pv_ >> 8);                             \
    --SP;                                         \
    WR(SP, pv_ & 0xFF);                           \
  } while (0)
#define POP16(dst)                                \
  do {                                            \
    uint16_t lo_ = RD(SP);                        \
    ++SP;                                         \
    dst = static_cast<uint16_t>(lo_ | (RD(SP) << 8)); \
    ++SP;                                         \
  } while (0)

#define BC static_cast<uint16_t>((b << 8) | c)
#define DE static_cast<uint16_t>((d << 8) | e)
#define HL static_cast<uint16_t>((h << 8) | l)
#define SET_PAIR(hi, lo, v)                       \
  do {                                            \
    uint16_t pr_ = static_cast<uint16_t>(v);      \
    hi = static_cast<uint8_t>(pr_ >> 8);          \
    lo = static_cast<uint8_t>(pr_);               \
  } while (0)
#define SET_BC(v) SET_PAIR(b, c, v)
#define SET_DE(v) SET_PAIR(d, e, v)
#define SET_HL(v) SET_PAIR(h, l, v)

#define XH static_cast<uint8_t>(XY >> 8)
#define XL static_cast<uint8_t>(XY & 0xFF)
#define SET_XH(v) XY = static_cast<uint16_t>((XY & 0x00FF) | (static_cast<uint8_t>(v) << 8))
#define SET_XL(v) XY = static_cast<uint16_t>((XY & 0xFF00) | static_cast<uint8_t>(v))
#define IDX_ADDR()                                                           \
  do {                                                                       \
    tmp = static_cast<uint16_t>(XY + static_cast<int8_t>(FETCH()));          \
    WZ = tmp;                                                                \
  } while (0)

#define REG8(r) ((r) == 0 ? b : (r) == 1 ? c : (r) == 2 ? d : (r) == 3 ? e : (r) == 4 ? h : (r) == 5 ? l : a)
#define SET_REG8(r, v)                  \
  do {                                  \
    uint8_t rv_ = (v);                  \
    switch (r) {                        \
      case 0: b = rv_; break;           \
      case 1: c = rv_; break;           \
      case 2: d = rv_; break;           \
      case 3: e = rv_; break;           \
      case 4: h = rv_; break;           \
      case 5: l = rv_; break;           \
      default: a = rv_; break;          \
    }                                   \
  } while (0)

// Marks this instruction as one that changed the flags (read by SCF and CCF).
#define QSET qpc = PC

#define LD_ROW(base, dst)                          \
  case base + 0: dst = b; break;                   \
  case base + 1: dst = c; break;                   \
  case base + 2: dst = d; break;                   \
  case base + 3: dst = e; break;                   \
  case base + 4: dst = h; break;                   \
  case base + 5: dst = l; break;                   \
  case base + 6: dst = RD(HL); t += 3; break;      \
  case base + 7: dst = a; break;

#define ALU_ROW(base, OPERATION)                                  \
  case base + 0: { uint8_t v_ = b; OPERATION; QSET; break; }      \
  case base + 1: { uint8_t v_ = c; OPERATION; QSET; break; }      \
  case base + 2: { uint8_t v_ = d; OPERATION; QSET; break; }      \
  case base + 3: { uint8_t v_ = e; OPERATION; QSET; break; }      \
  case base + 4: { uint8_t v_ = h; OPERATION; QSET; break; }      \
  case base + 5: { uint8_t v_ = l; OPERATION; QSET; break; }      \
  case base + 6: { uint8_t v_ = RD(HL); OPERATION; QSET; t += 3; break; } \
  case base + 7: { uint8_t v_ = a; OPERATION; QSET; break; }

#define JR_IF(cond)                                          \
  do {                                                       \
    int8_t off_ = static_cast<int8_t>(FETCH());              \
    if (cond) {                                              \
      PC = static_cast<uint16_t>(PC + off_);                 \
      WZ = PC;                                               \
      t += 8;                                                \
    } else {                                                 \
      t += 3;                                                \
    }                                                        \
  } while (0)
#define JP_IF(cond)        \
  do {                     \
    FETCH16(tmp);          \
    WZ = tmp;              \
    if (cond) PC = tmp;    \
    t += 6;                \
  } while (0)
#define CALL_IF(cond)      \
  do {                     \
    FETCH16(tmp);          \
    WZ = tmp;              \
    if (cond) {            \
      PUSH16(PC);          \
      PC = tmp;            \
      t += 13;             \
    } else {               \
      t += 6;              \
    }                      \
  } while (0)
#define RET_IF(cond)       \
  do {                     \
    if (cond) {            \
      POP16(PC);           \
      WZ = PC;             \
      t += 7;              \
    } else {               \
      t += 1;              \
    }                      \
  } while (0)

// Port access: the handler sees (and may change) the live registers, and the
// loop then leaves its inner part so that a raised interrupt, a stop request
// or a changed register takes effect after this instruction.
#define PORT_IN(port, dst)                                  \
  do {                                                      \
    uint16_t port_ = static_cast<uint16_t>(port);           \
    SAVE_REGS();                                            \
    uint8_t in_ = s.in ? s.in(port_) : 0xFF;                \
    LOAD_REGS();                                            \
    dst = in_;                                              \
    limit = t;                                              \
  } while (0)
#define PORT_OUT(port, value)                               \
  do {                                                      \
    uint16_t port_ = static_cast<uint16_t>(port);           \
    uint8_t out_ = static_cast<uint8_t>(value);             \
    SAVE_REGS();                                            \
    if (s.out) s.out(port_, out_);                          \
    LOAD_REGS();                                            \
    limit = t;                                              \
  } while (0)

#define IN_C(dst)                                      \
  do {                                                 \
    WZ = static_cast<uint16_t>(BC + 1);                \
    t += 4;                                            \
    uint8_t inc_;                                      \
    PORT_IN(BC, inc_);                                 \
    dst = inc_;                                        \
    f = (f & kFlagC) | kSZ53P[inc_];                   \
    QSET;                                              \
  } while (0)
#define OUT_C(value)                                   \
  do {                                                 \
    WZ = static_cast<uint16_t>(BC + 1);                \
    t += 4;                                            \
    PORT_OUT(BC, value);                               \
  } while (0)

// LDI/LDD/LDIR/LDDR: bits 5 and 3 come from bits 1 and 3 of A + the byte,
// or, when the instruction repeats, from the high byte of its address.
// CPIR/CPDR and the block I/O repeats keep the flags of the single step, as
// the FUSE vectors require (newer hardware research differs there).
#define BLOCK_LD(dir, repeat)                                                          \
  do {                                                                                 \
    uint8_t v_ = RD(HL);                                                               \
    WR(DE, v_);                                                                        \
    SET_HL(HL + (dir));                                                                \
    SET_DE(DE + (dir));                                                                \
    SET_BC(BC - 1);                                                                    \
    unsigned n_ = v_ + a;                                                              \
    f = static_cast<uint8_t>((f & (kFlagS | kFlagZ | kFlagC)) | (BC ? kFlagPV : 0) |   \
                             (n_ & kFlag3) | ((n_ << 4) & kFlag5));                    \
    t += 8;                                                                            \
    if ((repeat) && BC) {                                                              \
      PC = static_cast<uint16_t>(PC - 2);                                              \
      WZ = static_cast<uint16_t>(PC + 1);                                              \
      f = static_cast<uint8_t>((f & ~kFlags53) | ((PC >> 8) & kFlags53));             \
      t += 5;                                                                          \
    }                                                                                  \
    QSET;                                                                              \
  } while (0)

// CPI/CPD/CPIR/CPDR: bits 5 and 3 come from A - byte - H.
#define BLOCK_CP(dir, repeat)                                                          \
  do {                                                                                 \
    uint8_t v_ = RD(HL);                                                               \
    unsigned r_ = static_cast<unsigned>(a - v_) & 0xFF;                                \
    unsigned h_ = (a ^ v_ ^ r_) & kFlagH;                                              \
    unsigned n_ = r_ - (h_ >> 4);                                                      \
    SET_HL(HL + (dir));                                                                \
    SET_BC(BC - 1);                                                                    \
    WZ = static_cast<uint16_t>(WZ + (dir));                                            \
    f = static_cast<uint8_t>((f & kFlagC) | kFlagN | (kSZ53[r_] & (kFlagS | kFlagZ)) | \
                             h_ | (BC ? kFlagPV : 0) | (n_ & kFlag3) |                 \
                             ((n_ << 4) & kFlag5));                                    \
    t += 8;                                                                            \
    if ((repeat) && BC && r_) {                                                        \
      PC = static_cast<uint16_t>(PC - 2);                                              \
      WZ = static_cast<uint16_t>(PC + 1);                                              \
      t += 5;                                                                          \
    }                                                                                  \
    QSET;                                                                              \
  } while (0)

// INI/IND/OUTI/OUTD and repeats: k is the byte plus C+-1 (input) or the new L
// (output); H and C are its carry, P/V the parity of (k & 7) ^ B.
#define BLOCK_IO_FLAGS(v, k)                                                           \
  f = static_cast<uint8_t>(kSZ53[b] | (((v) >> 6) & kFlagN) |                          \
                           ((k) > 0xFF ? (kFlagH | kFlagC) : 0) |                       \
                           (kSZ53P[((k) & 7) ^ b] & kFlagPV))

// A repeating step's 5 extra T-states are counted before the port access, so
// that a handler's z80_get_cycles_elapsed reaches the end of the step; whether
// the step repeats is decided by B as the step began.
#define BLOCK_IN(dir, repeat)                                                          \
  do {                                                                                 \
    const bool again_ = (repeat) && b != 1;                                            \
    t += again_ ? 13 : 8;                                                              \
    WZ = static_cast<uint16_t>(BC + (dir));                                            \
    uint8_t v_;                                                                        \
    PORT_IN(BC, v_);                                                                   \
    --b;                                                                               \
    WR(HL, v_);                                                                        \
    SET_HL(HL + (dir));                                                                \
    unsigned k_ = v_ + ((c + (dir)) & 0xFF);                                           \
    BLOCK_IO_FLAGS(v_, k_);                                                            \
    if (again_) PC = static_cast<uint16_t>(PC - 2);                                    \
    QSET;                                                                              \
  } while (0)

#define BLOCK_OUT(dir, repeat)                                                         \
  do {                                                                                 \
    uint8_t v_ = RD(HL);                                                               \
    --b;                                                                               \
    const bool again_ = (repeat) && b;                                                 \
    t += again_ ? 13 : 8;                                                              \
    WZ = static_cast<uint16_t>(BC + (dir));                                            \
    PORT_OUT(BC, v_);                                                                  \
    SET_HL(HL + (dir));                                                                \
    unsigned k_ = v_ + l;                                                              \
    BLOCK_IO_FLAGS(v_, k_);                                                            \
    if (again_) PC = static_cast<uint16_t>(PC - 2);                                    \
    QSET;                                                                              \
  } while (0)

// An opcode after DD/FD that does not use HL runs as if unprefixed; the
// prefix must not hide whether the instruction before it changed the flags.
#define PREFIX_FALLTHROUGH()                                        \
  do {                                                              \
    if (qpc == static_cast<uint16_t>(PC - 2)) qpc = static_cast<uint16_t>(PC - 1); \
    goto dispatch;                                                  \
  } while (0)
