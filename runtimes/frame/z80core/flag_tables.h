// SPDX-License-Identifier: GPL-2.0-or-later
// Flag bits of the Z80 F register and the per-result flag tables the core
// looks up, computed at compile time.
#pragma once

#include <array>
#include <cstdint>

namespace {

constexpr uint8_t kFlagC = 0x01;
constexpr uint8_t kFlagN = 0x02;
constexpr uint8_t kFlagPV = 0x04;
constexpr uint8_t kFlag3 = 0x08;
constexpr uint8_t kFlagH = 0x10;
constexpr uint8_t kFlag5 = 0x20;
constexpr uint8_t kFlagZ = 0x40;
constexpr uint8_t kFlagS = 0x80;
constexpr uint8_t kFlags53 = kFlag5 | kFlag3;
constexpr uint8_t kFlagsSZP = kFlagS | kFlagZ | kFlagPV;

constexpr bool even_parity(unsigned v) {
  unsigned ones = 0;
  for (; v; v >>= 1) ones += v & 1;
  return (ones & 1) == 0;
}

// S, Z and the undocumented bits 5 and 3 of an 8-bit result.
constexpr std::array<uint8_t, 256> make_sz53() {
  std::array<uint8_t, 256> t{};
  for (unsigned v = 0; v < 256; ++v)
    t[v] = static_cast<uint8_t>((v & (kFlagS | kFlags53)) | (v == 0 ? kFlagZ : 0));
  return t;
}

// As above plus the parity flag (set for an even number of one bits).
constexpr std::array<uint8_t, 256> make_sz53p() {
  std::array<uint8_t, 256> t = make_sz53();
  for (unsigned v = 0; v < 256; ++v)
    if (even_parity(v)) t[v] |= kFlagPV;
  return t;
}

// Flags after INC r giving result v (carry kept apart by the caller).
constexpr std::array<uint8_t, 256> make_inc_flags() {
  std::array<uint8_t, 256> t = make_sz53();
  for (unsigned v = 0; v < 256; ++v) {
    if ((v & 0x0F) == 0) t[v] |= kFlagH;
    if (v == 0x80) t[v] |= kFlagPV;
  }
  return t;
}

// Flags after DEC r giving result v (carry kept apart by the caller).
constexpr std::array<uint8_t, 256> make_dec_flags() {
  std::array<uint8_t, 256> t = make_sz53();
  for (unsigned v = 0; v < 256; ++v) {
    t[v] |= kFlagN;
    if ((v & 0x0F) == 0x0F) t[v] |= kFlagH;
    if (v == 0x7F) t[v] |= kFlagPV;
  }
  return t;
}

constexpr std::array<uint8_t, 256> kSZ53 = make_sz53();
constexpr std::array<uint8_t, 256> kSZ53P = make_sz53p();
constexpr std::array<uint8_t, 256> kIncFlags = make_inc_flags();
constexpr std::array<uint8_t, 256> kDecFlags = make_dec_flags();

}  // namespace
