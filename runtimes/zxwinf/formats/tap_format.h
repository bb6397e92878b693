// SPDX-License-Identifier: GPL-2.0-or-later
// ".tap" tapes: blocks as the ROM saves them (flag byte, data, XOR checksum), each after its
// two-byte length; and how the ROM's LD-BYTES routine takes one such block into memory.
#pragma once

#include <string>
#include <vector>

#include "zx_state.h"

using Tape = std::vector<Bytes>;

// Splits a whole ".tap" file into its blocks; returns an empty string or why it is no tape
// (no block, a block of fewer than two bytes, one cut short, a wrong checksum).
std::string tap_read(const Bytes &file, Tape &tape);

// A call of LD-BYTES: the flag byte expected, LOAD or VERIFY, where and how many data bytes.
struct Load_request {
  uint8_t flag;
  bool verify;
  uint16_t address;
  uint16_t length;
};

struct Load_result {
  bool ok;           // the carry flag LD-BYTES returns
  uint16_t address;  // IX afterwards
  uint16_t length;   // DE afterwards
};

// Plays `block` to LD-BYTES as the ROM reads it: a block of another flag fails at once; data
// bytes go to `memory` (64 KB; writes below 0x4000, the ROM, are lost) until `length` are
// loaded, and the byte after them is the parity; a block that ends first fails with the bytes
// it had loaded. VERIFY compares instead of loading and fails at the first difference.
Load_result tape_load_block(const Bytes &block, const Load_request &request, uint8_t *memory);

// The ".tap" file of `tape` (used to make test tapes).
Bytes tap_write(const Tape &tape);

// A block as the ROM saves it: `flag`, `data`, the XOR of both (used to make test tapes).
Bytes tap_block(uint8_t flag, const Bytes &data);
