// SPDX-License-Identifier: GPL-2.0-or-later
// ".tap" splitting and the LD-BYTES model.
#include "tap_format.h"

#include <algorithm>

// Splits tape files into blocks, plays a block to the loader model and builds blocks and tapes.
// The length words exist in the file only: a block in a Tape still has its flag first and its
// checksum last, as tape_load_block expects. The XOR over such a whole block is zero.
std::string tap_read(const Bytes &file, Tape &tape) {
  tape.clear();
  std::size_t at = 0;
  while (at < file.size()) {
    const std::string which = "block " + std::to_string(tape.size() + 1);
    if (file.size() - at < 2) return "is cut short in the length of " + which;
    const std::size_t length = word_at(&file[at]);
    at += 2;
    if (length < 2) return "has a " + which + " of " + std::to_string(length) + " bytes, without flag and checksum";
    if (length > file.size() - at)
      return "is cut short in " + which + ": it says " + std::to_string(length) + " bytes, " +
             std::to_string(file.size() - at) + " are left";
    uint8_t parity = 0;
    for (std::size_t k = 0; k < length; ++k) parity ^= file[at + k];
    if (parity != 0) return "has a wrong checksum in " + which;
    tape.emplace_back(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + length));
    at += length;
  }
  if (tape.empty()) return "is an empty tape";
  return {};
}

Load_result tape_load_block(const Bytes &block, const Load_request &request, uint8_t *memory) {
  // Address and length move on with each byte taken, so every early return reports how far loading
  // got.
  Load_result result{false, request.address, request.length};
  if (block.empty() || block[0] != request.flag) return result;
  uint8_t parity = block[0];
  std::size_t at = 1;
  while (result.length > 0) {
    if (at == block.size()) return result;
    const uint8_t byte = block[at++];
    if (request.verify) {
      // Returns before the address moves, leaving it at the byte that differs.
      if (memory[result.address] != byte) return result;
    } else if (result.address >= 0x4000) {
      memory[result.address] = byte;
    }
    parity ^= byte;
    ++result.address;
    --result.length;
  }
  // All data arrived, but no byte is left to serve as parity, so the load fails.
  if (at == block.size()) return result;
  parity ^= block[at];
  result.ok = parity == 0;
  return result;
}

Bytes tap_write(const Tape &tape) {
  Bytes out;
  for (const Bytes &block : tape) {
    put_word(out, static_cast<uint16_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

Bytes tap_block(uint8_t flag, const Bytes &data) {
  Bytes block(data.size() + 2);
  block.front() = flag;
  std::copy(data.begin(), data.end(), block.begin() + 1);
  uint8_t parity = 0;
  // Stops short of the last byte, which is where the checksum goes.
  for (size_t i = 0; i + 1 < block.size(); ++i) parity ^= block[i];
  block.back() = parity;
  return block;
}
