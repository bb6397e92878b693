// SPDX-License-Identifier: GPL-2.0-or-later
// make_datafile_corpus FILE DIR: writes FILE as DIR/whole.dat and each of its objects as a
// data file of its own (DIR/object_N.dat), seeds small enough for the fuzzer to mutate fast.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

uint32_t word(const std::vector<unsigned char> &b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void write(const std::filesystem::path &path, const std::vector<unsigned char> &bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), long(bytes.size()));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12) return 1;
  const std::filesystem::path dir = argv[2];
  std::filesystem::create_directories(dir);
  write(dir / "whole.dat", b);
  // "slh." "ALL." count, then per object: "prop" chunks, type, disk size, memory size, data.
  size_t at = 12;
  for (uint32_t n = 0, count = word(b, 8); n < count && at + 12 <= b.size(); n++) {
    const size_t begin = at;
    while (at + 12 <= b.size() && word(b, at) == 0x70726F70) at += 12 + word(b, at + 8);
    if (at + 12 > b.size()) return 1;
    at += 12 + word(b, at + 4);
    if (at > b.size()) return 1;
    std::vector<unsigned char> one(b.begin(), b.begin() + 8);
    one.insert(one.end(), {0, 0, 0, 1});
    one.insert(one.end(), b.begin() + long(begin), b.begin() + long(at));
    write(dir / ("object_" + std::to_string(n) + ".dat"), one);
  }
  return 0;
}
