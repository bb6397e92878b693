// SPDX-License-Identifier: GPL-2.0-or-later
// Z80 arithmetic, logic, shift and bit operations on the accumulator and
// flags, shared by every opcode group of the core.
#pragma once

#include <cstdint>

#include "flag_tables.h"

namespace {

inline void alu_add(uint8_t &a, uint8_t &f, unsigned v, unsigned carry) {
  unsigned r = a + v + carry;
  f = static_cast<uint8_t>(kSZ53[r & 0xFF] | (r >> 8) | ((a ^ v ^ r) & kFlagH) |
                           (((a ^ r) & (v ^ r) & 0x80) >> 5));
  a = static_cast<uint8_t>(r);
}

inline void alu_sub(uint8_t &a, uint8_t &f, unsigned v, unsigned carry) {
  unsigned r = a - v - carry;
  f = static_cast<uint8_t>(kSZ53[r & 0xFF] | ((r >> 8) & kFlagC) | kFlagN | ((a ^ v ^ r) & kFlagH) |
                           (((a ^ v) & (a ^ r) & 0x80) >> 5));
  a = static_cast<uint8_t>(r);
}

// CP: a subtraction whose bits 5 and 3 come from the operand.
inline void alu_cp(uint8_t a, uint8_t &f, unsigned v) {
  unsigned r = a - v;
  f = static_cast<uint8_t>((kSZ53[r & 0xFF] & ~kFlags53) | (v & kFlags53) | ((r >> 8) & kFlagC) | kFlagN |
                           ((a ^ v ^ r) & kFlagH) | (((a ^ v) & (a ^ r) & 0x80) >> 5));
}

inline void alu_and(uint8_t &a, uint8_t &f, uint8_t v) {
  a &= v;
  f = kSZ53P[a] | kFlagH;
}

inline void alu_xor(uint8_t &a, uint8_t &f, uint8_t v) {
  a ^= v;
  f = kSZ53P[a];
}

inline void alu_or(uint8_t &a, uint8_t &f, uint8_t v) {
  a |= v;
  f = kSZ53P[a];
}

// The eight ALU operations in opcode order (ADD ADC SUB SBC AND XOR OR CP).
inline void alu_op(unsigned kind, uint8_t &a, uint8_t &f, uint8_t v) {
  switch (kind) {
    case 0: alu_add(a, f, v, 0); break;
    case 1: alu_add(a, f, v, f & kFlagC); break;
    case 2: alu_sub(a, f, v, 0); break;
    case 3: alu_sub(a, f, v, f & kFlagC); break;
    case 4: alu_and(a, f, v); break;
    case 5: alu_xor(a, f, v); break;
    case 6: alu_or(a, f, v); break;
    default: alu_cp(a, f, v); break;
  }
}

inline uint8_t alu_inc(uint8_t &f, uint8_t v) {
  v = static_cast<uint8_t>(v + 1);
  f = (f & kFlagC) | kIncFlags[v];
  return v;
}

inline uint8_t alu_dec(uint8_t &f, uint8_t v) {
  v = static_cast<uint8_t>(v - 1);
  f = (f & kFlagC) | kDecFlags[v];
  return v;
}

// ADD HL,rr (and ADD IX/IY,rr): S, Z and P/V are kept.
inline uint16_t alu_add16(uint8_t &f, unsigned x, unsigned y) {
  unsigned r = x + y;
  f = static_cast<uint8_t>((f & kFlagsSZP) | ((r >> 16) & kFlagC) | ((r >> 8) & kFlags53) |
                           (((x ^ y ^ r) >> 8) & kFlagH));
  return static_cast<uint16_t>(r);
}

inline uint16_t alu_adc16(uint8_t &f, unsigned x, unsigned y) {
  unsigned r = x + y + (f & kFlagC);
  f = static_cast<uint8_t>(((r >> 8) & (kFlagS | kFlags53)) | ((r & 0xFFFF) == 0 ? kFlagZ : 0) |
                           ((r >> 16) & kFlagC) | (((x ^ y ^ r) >> 8) & kFlagH) |
                           (((x ^ r) & (y ^ r) & 0x8000) >> 13));
  return static_cast<uint16_t>(r);
}

inline uint16_t alu_sbc16(uint8_t &f, unsigned x, unsigned y) {
  unsigned r = x - y - (f & kFlagC);
  f = static_cast<uint8_t>(((r >> 8) & (kFlagS | kFlags53)) | ((r & 0xFFFF) == 0 ? kFlagZ : 0) |
                           ((r >> 16) & kFlagC) | kFlagN | (((x ^ y ^ r) >> 8) & kFlagH) |
                           (((x ^ y) & (x ^ r) & 0x8000) >> 13));
  return static_cast<uint16_t>(r);
}

// The CB-prefixed shifts and rotates in opcode order
// (RLC RRC RL RR SLA SRA SLL SRL); SLL shifts a one into bit 0.
inline uint8_t alu_shift(unsigned kind, uint8_t &f, uint8_t v) {
  unsigned carry, r;
  switch (kind) {
    case 0: carry = v >> 7; r = (v << 1) | carry; break;
    case 1: carry = v & 1; r = (v >> 1) | (carry << 7); break;
    case 2: carry = v >> 7; r = (v << 1) | (f & kFlagC); break;
    case 3: carry = v & 1; r = (v >> 1) | ((f & kFlagC) << 7); break;
    case 4: carry = v >> 7; r = v << 1; break;
    case 5: carry = v & 1; r = (v >> 1) | (v & 0x80); break;
    case 6: carry = v >> 7; r = (v << 1) | 1; break;
    default: carry = v & 1; r = v >> 1; break;
  }
  r &= 0xFF;
  f = static_cast<uint8_t>(kSZ53P[r] | carry);
  return static_cast<uint8_t>(r);
}

// BIT n: bits 5 and 3 come from `undoc` (the operand for registers,
// the high byte of MEMPTR for memory operands).
inline void alu_bit(uint8_t &f, unsigned n, uint8_t v, uint8_t undoc) {
  unsigned r = v & (1u << n);
  f = static_cast<uint8_t>((f & kFlagC) | kFlagH | (undoc & kFlags53) | (r ? (r & kFlagS) : (kFlagZ | kFlagPV)));
}

inline void alu_daa(uint8_t &a, uint8_t &f) {
  unsigned diff = 0;
  unsigned carry = f & kFlagC;
  unsigned low = a & 0x0F;
  if ((f & kFlagH) || low > 9) diff = 0x06;
  if (carry || a > 0x99) {
    diff |= 0x60;
    carry = kFlagC;
  }
  unsigned half;
  if (f & kFlagN) {
    half = ((f & kFlagH) && low < 6) ? kFlagH : 0;
    a = static_cast<uint8_t>(a - diff);
  } else {
    half = low > 9 ? kFlagH : 0;
    a = static_cast<uint8_t>(a + diff);
  }
  f = static_cast<uint8_t>(kSZ53P[a] | (f & kFlagN) | carry | half);
}

}  // namespace
