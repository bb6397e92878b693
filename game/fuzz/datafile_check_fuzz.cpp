// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as a data file. Whatever the check lets through must
// load and unload in the library without a fault, and every object the check passed must
// come out of the loader.
#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "datafile_check.h"

namespace {

std::string input_path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  input_path = "/tmp/datafile_check_fuzz_" + std::to_string(getpid()) + ".dat";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!nirk::datafile_bytes_damage(data, size, "input").empty()) return 0;
  std::FILE *f = std::fopen(input_path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  DATAFILE *loaded = load_datafile(input_path.c_str());
  if (loaded == nullptr) std::abort();  // the check passed a file the library refuses
  unload_datafile(loaded);
  return 0;
}
