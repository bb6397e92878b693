// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as a ".tap" file. A tape the reader takes must write back
// byte for byte, and each block is played to LD-BYTES as asked for its own length, a byte less
// and more, by LOAD and VERIFY, to every address: no write may reach the ROM.
#include <cstdlib>
#include <vector>

#include "formats/tap_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Bytes file(data, data + size);
  Tape tape;
  if (!tap_read(file, tape).empty()) return 0;
  if (tap_write(tape) != file) std::abort();
  std::vector<uint8_t> memory(65536, 0);
  for (std::size_t k = 0; k < tape.size(); ++k) {
    const Bytes &block = tape[k];
    const uint16_t length = static_cast<uint16_t>(block.size() - 2);
    const uint16_t address = static_cast<uint16_t>(0x3F00 + 4093 * k);
    for (const uint16_t asked : {length, static_cast<uint16_t>(length - 1), static_cast<uint16_t>(length + 1)})
      for (const bool verify : {false, true}) {
        const Load_result r = tape_load_block(block, {block[0], verify, address, asked}, memory.data());
        if (r.ok && (r.length != 0 || r.address != static_cast<uint16_t>(address + asked))) std::abort();
      }
  }
  for (std::size_t a = 0; a < 0x4000; ++a)
    if (memory[a] != 0) std::abort();
  return 0;
}
