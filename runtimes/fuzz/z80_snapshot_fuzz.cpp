// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as a ".z80" file. A file the reader takes must come back
// the same through the writer, in every version.
#include <cstdlib>

#include "formats/z80_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Bytes file(data, data + size);
  Zx_state state;
  if (!z80_read(file, state).empty()) return 0;
  for (const int version : {1, 2, 3}) {
    Zx_state again;
    if (!z80_read(z80_write(state, version, version != 3), again).empty() || !(again == state)) std::abort();
  }
  return 0;
}
