// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as a ".szx" file. A file the reader takes must come back
// the same through the writer, its pages compressed or not.
#include <cstdlib>

#include "formats/szx_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Bytes file(data, data + size);
  Zx_state state;
  if (!szx_read(file, state).empty()) return 0;
  for (const bool compressed : {true, false}) {
    Zx_state again;
    if (!szx_read(szx_write(state, compressed), again).empty() || !(again == state)) std::abort();
  }
  return 0;
}
