// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes through pmdrun's snapshot loader, as a ".snp" named on the
// command line and as a runtime's own file with a snapshot appended after its marker. The
// loader must refuse or load without a fault and leave the ROM as it was. Its note on an
// appended snapshot's length goes to standard error: run it with -close_fd_mask=2.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "machine_state.h"
#include "pmd_machine.h"
#include "runtime.h"

namespace {
std::string named, own;
const Machine pmd = pmd_machine(Screen_mode{false, 288, 256, 0, 0});

void write_file(const std::string &path, const uint8_t *data, size_t size) {
  FILE *file = std::fopen(path.c_str(), "wb");
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  const std::string stem = "/tmp/snp_load_fuzz_" + std::to_string(getpid());
  named = stem + ".snp";
  own = stem + ".exe";
  build_memory_map(pmd);
  pmd_setup();
  pmd_copy_rom();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  write_file(named, data, size);
  write_file(own, data, size);
  for (const char *name : {named.c_str(), static_cast<const char *>(nullptr)}) {
    snp_load(name, own.c_str());
    if (!std::equal(PMD1ROM, PMD1ROM + 13312, ROM + 0x8000)) std::abort();
  }
  return 0;
}
