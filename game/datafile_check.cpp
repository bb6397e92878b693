// SPDX-License-Identifier: GPL-2.0-or-later
// Walks an Allegro data file packed per object ("slh." then "ALL."): per object its "prop"
// chunks, its type and one data chunk of (size on disk, size in memory), the memory size
// negative when the chunk is packed. Each chunk is inflated and its content checked
// against its type (datafile_objects.h) exactly as the library will read it.
#include "datafile_check.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#include "datafile_inflate.h"
#include "datafile_objects.h"

namespace nirk {

namespace {

constexpr uint32_t unpacked_magic = four_cc("slh.");
constexpr uint32_t packed_magic = four_cc("slh!");
constexpr uint32_t datafile_magic = four_cc("ALL.");
constexpr uint32_t property = four_cc("prop");
constexpr uint32_t name_property = four_cc("NAME");
constexpr uint32_t nested = four_cc("FILE");
constexpr int deepest = 8;

class walker {
 public:
  // Reads the object list in b[at, end); an empty text when every object is sound.
  std::string objects(const unsigned char *b, size_t end, int depth) {
    size_t at = 0;
    uint32_t magic = 0, count = 0;
    if (!word(b, at, end, magic) || magic != datafile_magic) return "its object list is damaged";
    if (!word(b, at, end, count)) return "it ends inside its object count";
    if (count > end / 12) return "it claims " + std::to_string(count) + " objects, more than its bytes can hold";
    for (uint32_t n = 0; n < count; n++) {
      const std::string where = (depth > 0 ? "nested " : "") + std::string("object ") + std::to_string(n);
      uint32_t type = 0;
      std::string name;
      for (;;) {
        if (!word(b, at, end, type)) return "it ends before " + where;
        if (type != property) break;
        uint32_t kind = 0, size = 0;
        if (!word(b, at, end, kind) || !word(b, at, end, size) || size > end - at)
          return "a property of " + where + " runs past the end of the file";
        if (kind == name_property) name.assign(reinterpret_cast<const char *>(b + at), size);
        at += size;
      }
      uint32_t disk = 0, memory = 0;
      if (!word(b, at, end, disk) || !word(b, at, end, memory)) return "it ends inside the head of " + where;
      if (disk > end - at)
        return where + " claims " + std::to_string(disk) + " bytes, but only " + std::to_string(end - at) + " follow";
      const std::string described = where + (name.empty() ? "" : " (" + name + ")");
      if (std::string problem = content(b + at, disk, memory, type, name, depth); !problem.empty())
        return described + ": " + problem;
      at += disk;
    }
    if (at != end) return std::to_string(end - at) + " bytes follow the last object";
    return {};
  }

 private:
  std::string content(const unsigned char *chunk, uint32_t disk, uint32_t memory, uint32_t type,
                      const std::string &name, int depth) {
    const bool packed = (memory & 0x80000000u) != 0;
    std::vector<unsigned char> inflated;
    const unsigned char *data = chunk;
    size_t size = disk;
    if (packed) {
      const size_t expected = 0x100000000ull - memory;
      // A packed byte gives at most 18 bytes (a 2-byte reference plus its share of a flag byte).
      if (expected > size_t(disk) * 9 + 16)
        return "its packed " + std::to_string(disk) + " bytes cannot hold the " + std::to_string(expected) + " it claims";
      auto out = inflate_chunk(chunk, disk, expected);
      if (!out) return "its packed bytes do not unpack to the " + std::to_string(expected) + " bytes it claims";
      inflated = std::move(*out);
      data = inflated.data();
      size = inflated.size();
    } else if (memory != disk) {
      return "its sizes on disk and in memory differ";
    }
    if (type == nested) {
      if (depth >= deepest) return "data files nested too deeply";
      std::string problem = walker().objects(data, size, depth + 1);
      return problem.empty() ? problem : "inside it, " + problem;
    }
    return object_damage(type, name, data, size);
  }

  static bool word(const unsigned char *b, size_t &at, size_t end, uint32_t &value) {
    if (end - at < 4) return false;
    value = read_big32(b + at);
    at += 4;
    return true;
  }
};

bool read_file(const std::string &path, std::vector<unsigned char> &bytes, std::string &problem) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // A path with a folder is the data file beside the program or in the installed data folder.
    const bool here = path.find('/') == std::string::npos;
    problem = errno == ENOENT ? "cannot load " + path + (here ? " from the current directory" : "")
                              : "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = path + " is " + (S_ISDIR(st.st_mode) ? "a folder" : "not a plain file") + ", not the game's data file";
    return false;
  }
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    problem = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  unsigned char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) problem = "cannot read " + path + ": " + std::strerror(error);
  return !failed;
}

}  // namespace

std::string datafile_bytes_damage(const unsigned char *bytes, size_t size, const std::string &name) {
  uint32_t magic = 0;
  if (size < 4 || ((magic = read_big32(bytes)) != unpacked_magic && magic != packed_magic))
    return name + " is not an Allegro data file";
  if (magic == packed_magic) return name + " is compressed as a whole; the game reads only data files packed per object";
  if (std::string problem = walker().objects(bytes + 4, size - 4, 0); !problem.empty())
    return name + " is damaged: " + problem;
  return {};
}

std::string datafile_damage(const std::string &path) {
  std::vector<unsigned char> bytes;
  std::string problem;
  if (!read_file(path, bytes, problem)) return problem;
  return datafile_bytes_damage(bytes.data(), bytes.size(), path);
}

}  // namespace nirk
