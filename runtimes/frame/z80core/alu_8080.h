// SPDX-License-Identifier: GPL-2.0-or-later
// 8080 arithmetic and logic on the accumulator and flags (S Z 0 AC 0 P 1 C),
// used by the core's 8080 mode.
#pragma once

#include <array>
#include <cstdint>

#include "flag_tables.h"

namespace {

constexpr uint8_t k8080Fixed = 0x02;  // bit 1 of F always reads 1
constexpr uint8_t kFlagAC = kFlagH;   // auxiliary carry, in the Z80's H position
constexpr uint8_t kFlagP = kFlagPV;   // parity, in the Z80's P/V position
constexpr uint8_t k8080FlagMask = kFlagS | kFlagZ | kFlagAC | kFlagP | kFlagC;

// S, Z, parity and the fixed bit 1 of an 8-bit result.
constexpr std::array<uint8_t, 256> make_szp_8080() {
  std::array<uint8_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v)
    t[v] = static_cast<uint8_t>((v & kFlagS) | (v == 0 ? kFlagZ : 0) | (even_parity(v) ? kFlagP : 0) |
                                k8080Fixed);
  return t;
}

constexpr std::array<uint8_t, 256> kSZP8080 = make_szp_8080();

// A flags byte as the 8080 keeps it (POP PSW, register access).
inline uint8_t i8080_flags(uint8_t v) { return static_cast<uint8_t>((v & k8080FlagMask) | k8080Fixed); }

inline void i8080_add(uint8_t &a, uint8_t &f, unsigned v, unsigned carry) {
  unsigned r = a + v + carry;
  f = static_cast<uint8_t>(kSZP8080[r & 0xFF] | (r >> 8) | ((a ^ v ^ r) & kFlagAC));
  a = static_cast<uint8_t>(r);
}

// Subtraction is an addition of the complement: AC is the carry out of bit 3
// of that addition, the inverse of the borrow into bit 4.
inline uint8_t i8080_sub_flags(uint8_t a, uint8_t &f, unsigned v, unsigned borrow) {
  unsigned r = a - v - borrow;
  f = static_cast<uint8_t>(kSZP8080[r & 0xFF] | ((r >> 8) & kFlagC) | (~(a ^ v ^ r) & kFlagAC));
  return static_cast<uint8_t>(r);
}

inline void i8080_sub(uint8_t &a, uint8_t &f, unsigned v, unsigned borrow) { a = i8080_sub_flags(a, f, v, borrow); }

// ANA: AC is the OR of bit 3 of the two operands; XRA and ORA clear it.
inline void i8080_and(uint8_t &a, uint8_t &f, uint8_t v) {
  f = static_cast<uint8_t>((((a | v) << 1) & kFlagAC));
  a &= v;
  f |= kSZP8080[a];
}

inline void i8080_xor(uint8_t &a, uint8_t &f, uint8_t v) {
  a ^= v;
  f = kSZP8080[a];
}

inline void i8080_or(uint8_t &a, uint8_t &f, uint8_t v) {
  a |= v;
  f = kSZP8080[a];
}

inline uint8_t i8080_inr(uint8_t &f, uint8_t v) {
  v = static_cast<uint8_t>(v + 1);
  f = static_cast<uint8_t>((f & kFlagC) | kSZP8080[v] | ((v & 0x0F) == 0 ? kFlagAC : 0));
  return v;
}

inline uint8_t i8080_dcr(uint8_t &f, uint8_t v) {
  v = static_cast<uint8_t>(v - 1);
  f = static_cast<uint8_t>((f & kFlagC) | kSZP8080[v] | ((v & 0x0F) != 0x0F ? kFlagAC : 0));
  return v;
}

// DAA adjusts after an addition only (the 8080 keeps no subtraction flag).
inline void i8080_daa(uint8_t &a, uint8_t &f) {
  unsigned correction = 0;
  unsigned carry = f & kFlagC;
  const unsigned low = a & 0x0F;
  if ((f & kFlagAC) || low > 9) correction = 0x06;
  if (carry || a > 0x99) {
    correction |= 0x60;
    carry = kFlagC;
  }
  i8080_add(a, f, correction, 0);
  f = static_cast<uint8_t>((f & ~kFlagC) | carry);
}

}  // namespace
