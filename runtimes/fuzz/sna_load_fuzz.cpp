// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes through zxrun's snapshot loader, as a ".SNA" named on the
// command line and as a runtime's own file with a snapshot appended after its marker. The
// loader must refuse or load without a fault, and a load must leave the ROM as it was.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "machine_state.h"
#include "runtime.h"
#include "zx_machine.h"

namespace {
std::string named, own;
const Machine zx = zx_machine(Screen_mode{false, 320, 200, 0, 0});

void write_file(const std::string &path, const uint8_t *data, size_t size) {
  FILE *file = std::fopen(path.c_str(), "wb");
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  const std::string stem = "/tmp/sna_load_fuzz_" + std::to_string(getpid());
  named = stem + ".sna";
  own = stem + ".exe";
  zx_setup();
  build_memory_map(zx);
  zx_copy_rom();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  write_file(named, data, size);
  write_file(own, data, size);
  for (const char *name : {named.c_str(), static_cast<const char *>(nullptr)}) {
    sna_load(name, own.c_str());
    if (!std::equal(ZXROM, ZXROM + 16384, ROM)) std::abort();
  }
  return 0;
}
