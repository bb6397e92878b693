// Walks an uncompressed-container Allegro data file ("slh." then "ALL."): per object its
// "prop" chunks, its type and one data chunk of (size on disk, size in memory) with the
// memory size negative when the chunk is compressed; nested data files are walked too.
#include "datafile_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace nirk {

namespace {

constexpr uint32_t id(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d);
}

constexpr uint32_t unpacked_magic = id('s', 'l', 'h', '.');
constexpr uint32_t packed_magic = id('s', 'l', 'h', '!');
constexpr uint32_t datafile_magic = id('A', 'L', 'L', '.');
constexpr uint32_t property = id('p', 'r', 'o', 'p');
constexpr uint32_t nested = id('F', 'I', 'L', 'E');

class walker {
 public:
  explicit walker(const std::vector<unsigned char> &bytes) : b_(bytes) {}

  // Reads the objects of a data file from `at` to `end`; an empty text when they fit.
  std::string objects(size_t &at, size_t end, int depth) {
    uint32_t magic = 0, count = 0;
    if (!word(at, end, magic) || magic != datafile_magic) return "its object list is damaged at byte " + std::to_string(at);
    if (!word(at, end, count)) return "it ends inside its object count";
    for (uint32_t n = 0; n < count; n++) {
      const std::string where = "object " + std::to_string(n);
      uint32_t type = 0;
      for (;;) {
        if (!word(at, end, type)) return "it ends before " + where;
        if (type != property) break;
        uint32_t kind = 0, size = 0;
        if (!word(at, end, kind) || !word(at, end, size) || size > end - at)
          return "a property of " + where + " runs past the end of the file";
        at += size;
      }
      uint32_t disk = 0, memory = 0;
      if (!word(at, end, disk) || !word(at, end, memory)) return "it ends inside the head of " + where;
      if (disk > end - at)
        return where + " claims " + std::to_string(disk) + " bytes, but only " + std::to_string(end - at) + " follow";
      const bool compressed = (memory & 0x80000000u) != 0;
      if (type == nested && !compressed) {
        if (depth > 8) return where + " nests data files too deeply";
        size_t inner = at;
        if (std::string problem = objects(inner, at + disk, depth + 1); !problem.empty()) return problem;
        if (inner != at + disk) return "the data file nested in " + where + " does not fill its chunk";
      }
      at += disk;
    }
    return {};
  }

  bool word(size_t &at, size_t end, uint32_t &value) const {
    if (end - at < 4) return false;
    value = uint32_t(b_[at]) << 24 | uint32_t(b_[at + 1]) << 16 | uint32_t(b_[at + 2]) << 8 | b_[at + 3];
    at += 4;
    return true;
  }

 private:
  const std::vector<unsigned char> &b_;
};

}  // namespace

std::string datafile_layout_problem(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot load " + path + " from the current directory";
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string damaged = path + " is damaged: ";
  walker w(bytes);
  size_t at = 0;
  uint32_t magic = 0;
  if (!w.word(at, bytes.size(), magic) || (magic != unpacked_magic && magic != packed_magic))
    return path + " is not an Allegro data file";
  if (magic == packed_magic) return path + " is compressed as a whole; the game reads only data files packed per object";
  if (std::string problem = w.objects(at, bytes.size(), 0); !problem.empty()) return damaged + problem;
  if (at != bytes.size())
    return damaged + std::to_string(bytes.size() - at) + " bytes follow its last object";
  return {};
}

}  // namespace nirk
