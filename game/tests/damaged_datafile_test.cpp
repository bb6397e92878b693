// SPDX-License-Identifier: GPL-2.0-or-later
// The real game started on damaged copies of its data file: cut short, chunk sizes changed,
// bytes flipped inside each kind of object, objects zeroed or with huge head fields, a
// folder or a link loop in its place. Each run must end with a message and exit code 1,
// never with a signal. DISPLAY is removed, so only the file check can give the message;
// damage that the check cannot see (a changed pixel) goes through the whole headless
// resource load as well, which must load it or refuse it, never fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "datafile_inflate.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> read_all(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t word(const std::vector<unsigned char> &b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void put_word(std::vector<unsigned char> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

struct object_chunk {
  uint32_t type;
  size_t size_field;  // offset of (size on disk, size in memory); the data follows them
  size_t disk;
  uint32_t memory;
  size_t data() const { return size_field + 8; }
};

// Every object's chunk in a flat data file.
std::vector<object_chunk> object_chunks(const std::vector<unsigned char> &b) {
  std::vector<object_chunk> chunks;
  size_t at = 12;
  for (uint32_t n = word(b, 8); n > 0; n--) {
    while (word(b, at) == 0x70726F70) at += 12 + word(b, at + 8);  // "prop", type, size, data
    chunks.push_back({word(b, at), at + 4, word(b, at + 4), word(b, at + 8)});
    at += 12 + word(b, at + 4);
  }
  EXPECT_EQ(at, b.size()) << "the walk over the intact file must end at its end";
  return chunks;
}

std::vector<size_t> chunk_size_fields(const std::vector<unsigned char> &b) {
  std::vector<size_t> fields;
  for (const object_chunk &c : object_chunks(b)) fields.push_back(c.size_field);
  return fields;
}

// The file with object `k` stored unpacked with `content` in place of its own.
std::vector<unsigned char> with_content(const std::vector<unsigned char> &b, const object_chunk &c,
                                        const std::vector<unsigned char> &content) {
  std::vector<unsigned char> out(b.begin(), b.begin() + long(c.size_field));
  out.resize(out.size() + 8);
  put_word(out, c.size_field, uint32_t(content.size()));
  put_word(out, c.size_field + 4, uint32_t(content.size()));
  out.insert(out.end(), content.begin(), content.end());
  out.insert(out.end(), b.begin() + long(c.data() + c.disk), b.end());
  return out;
}

std::vector<unsigned char> unpacked(const std::vector<unsigned char> &b, const object_chunk &c) {
  auto content = nirk::inflate_chunk(b.data() + c.data(), c.disk, 0x100000000ull - c.memory);
  EXPECT_TRUE(content.has_value()) << "an object of the intact file does not unpack";
  return content.value_or(std::vector<unsigned char>{});
}

// Objects of the real file by kind: the message bitmap, a JPEG picture, the mask sheet,
// a tune and a sample.
const std::vector<std::pair<size_t, const char *>> kinds = {
    {0, "bitmap"}, {1, "JPEG data"}, {3, "mask bitmap"}, {4, "MIDI"}, {8, "sample"}};

class DamagedDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    intact = read_all(NIRKZ_DAT);
    ASSERT_GT(intact.size(), 100000u);
    dir = fs::temp_directory_path() / ("damaged_datafile_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void write(const std::vector<unsigned char> &bytes) {
    fs::remove_all(dir / "nirkz.dat");
    std::ofstream(dir / "nirkz.dat", std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  }

  // Runs `program` (the game, or the probe given the folder) in the folder; its exit code,
  // or -1 for a signal; its error output in `message`.
  int run(const char *program, std::string &message) {
    const std::string argument = std::string(program) == PROBE ? " ." : "";
    const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY '" + program + "'" + argument + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    std::ifstream err(dir / "err.txt");
    message.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs the game on what stands as nirkz.dat; fails unless the file check refuses it.
  void expect_refused_as_is(const std::string &what, const std::string &says = "nirk: nirkz.dat is") {
    std::string message;
    const int code = run(GAME, message);
    ASSERT_NE(code, -1) << what << ": ended by a signal";
    EXPECT_EQ(code, 1) << what;
    EXPECT_NE(message.find(says), std::string::npos) << what << ": " << message;
    EXPECT_EQ(message.find("display"), std::string::npos) << what << ": the file check let it through";
  }

  void expect_refused(const std::vector<unsigned char> &bytes, const std::string &what) {
    write(bytes);
    expect_refused_as_is(what);
  }

  // Damage the check may not see: the game still ends with a message and 1, and the
  // whole headless resource load either loads the file or refuses it, without a fault.
  void expect_no_fault(const std::vector<unsigned char> &bytes, const std::string &what) {
    write(bytes);
    std::string message;
    const int code = run(GAME, message);
    ASSERT_NE(code, -1) << what << ": the game ended by a signal";
    EXPECT_EQ(code, 1) << what;
    EXPECT_EQ(message.rfind("nirk: ", 0), 0u) << what << ": " << message;
    const int loaded = run(PROBE, message);
    ASSERT_NE(loaded, -1) << what << ": the resource load ended by a signal";
    // libjpeg's own warnings about a damaged picture may come before the message.
    const bool says_why = message.rfind("nirk: ", 0) == 0 || message.find("\nnirk: ") != std::string::npos;
    EXPECT_TRUE(loaded == 0 || (loaded == 1 && says_why)) << what << ": " << loaded << " " << message;
  }

  std::vector<unsigned char> intact;
  fs::path dir;
};

TEST_F(DamagedDataFile, CutShortAtAnyLength) {
  const size_t n = intact.size();
  std::vector<size_t> lengths = {0, 1, 3, 4, 7, 8, 11, 12, 16, 40, 100, 1000, 4096, n / 10, n / 4, n / 2, 3 * n / 4, n - 4, n - 1};
  for (size_t field : chunk_size_fields(intact)) {
    lengths.push_back(field);      // cut just before a chunk's size
    lengths.push_back(field + 6);  // and inside its head
    lengths.push_back(field + 20); // and inside its data
  }
  for (size_t length : lengths) {
    std::vector<unsigned char> cut(intact.begin(), intact.begin() + static_cast<long>(length));
    expect_refused(cut, "cut to " + std::to_string(length) + " bytes");
  }
}

TEST_F(DamagedDataFile, ChunkSizesThatDoNotFitTheLength) {
  const std::vector<size_t> fields = chunk_size_fields(intact);
  ASSERT_EQ(fields.size(), 25u);
  for (size_t k : {size_t(0), size_t(3), size_t(7), size_t(12), fields.size() - 1}) {
    const uint32_t size = word(intact, fields[k]);
    for (uint32_t wrong : {size + 1, size - 1, size * 2, 0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      std::vector<unsigned char> damaged = intact;
      put_word(damaged, fields[k], wrong);
      expect_refused(damaged, "object " + std::to_string(k) + " sized " + std::to_string(wrong));
    }
  }
  std::vector<unsigned char> more_objects = intact;
  put_word(more_objects, 8, 26);
  expect_refused(more_objects, "one object more than the file holds");
  std::vector<unsigned char> longer = intact;
  longer.insert(longer.end(), {1, 2, 3});
  expect_refused(longer, "three bytes after the last object");
}

TEST_F(DamagedDataFile, ByteFlipsInsideEachKindOfObject) {
  const std::vector<object_chunk> chunks = object_chunks(intact);
  for (auto [k, kind] : kinds) {
    const object_chunk &c = chunks[k];
    ASSERT_NE(c.memory & 0x80000000u, 0u) << "the real file packs every object";
    for (size_t offset : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(6), size_t(7),
                          size_t(9), c.disk / 3, c.disk / 2, c.disk - 2, c.disk - 1}) {
      std::vector<unsigned char> damaged = intact;
      damaged[c.data() + offset] ^= 0xFF;
      expect_no_fault(damaged, std::string(kind) + " with packed byte " + std::to_string(offset) + " flipped");
    }
  }
}

TEST_F(DamagedDataFile, ZeroedObjectsPackedOrNot) {
  const std::vector<object_chunk> chunks = object_chunks(intact);
  for (auto [k, kind] : kinds) {
    const object_chunk &c = chunks[k];
    std::vector<unsigned char> zeroed = intact;
    std::fill(zeroed.begin() + long(c.data()), zeroed.begin() + long(c.data() + c.disk), 0);
    expect_refused(zeroed, std::string(kind) + " with its packed bytes zeroed");
    const std::vector<unsigned char> content = unpacked(intact, c);
    expect_refused(with_content(intact, c, std::vector<unsigned char>(content.size(), 0)),
                   std::string(kind) + " unpacked and zeroed");
  }
}

// Head fields that size what the loader allocates and reads, set far beyond the data.
TEST_F(DamagedDataFile, HugeLengthsInObjectHeads) {
  const std::vector<object_chunk> chunks = object_chunks(intact);
  struct field {
    size_t object, offset;
    std::vector<unsigned char> bytes;
    const char *what;
  };
  const field fields[] = {
      {0, 2, {0xFF, 0xFF}, "bitmap width 65535"},
      {3, 4, {0xFF, 0xFF}, "bitmap height 65535"},
      {0, 0, {0x00, 0x00}, "bitmap of 0 bits"},
      {8, 4, {0x7F, 0xFF, 0xFF, 0xFF}, "sample length 0x7fffffff"},
      {8, 4, {0xFF, 0xFF, 0xFF, 0xFF}, "sample length -1"},
      {8, 0, {0x00, 0x07}, "sample of 7 bits"},
      {4, 2, {0x7F, 0xFF, 0xFF, 0xFF}, "first MIDI track length 0x7fffffff"},
      {4, 2, {0x80, 0x00, 0x00, 0x00}, "first MIDI track length negative"},
      {4, 0, {0x00, 0x00}, "MIDI of 0 divisions"},
  };
  for (const field &f : fields) {
    std::vector<unsigned char> content = unpacked(intact, chunks[f.object]);
    std::copy(f.bytes.begin(), f.bytes.end(), content.begin() + long(f.offset));
    expect_refused(with_content(intact, chunks[f.object], content), f.what);
  }
  for (uint32_t memory : {0x80000001u, 0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    std::vector<unsigned char> damaged = intact;
    put_word(damaged, chunks[0].size_field + 4, memory);
    expect_refused(damaged, "unpacked size field " + std::to_string(memory));
  }
}

TEST_F(DamagedDataFile, AFolderOrALinkLoopInPlaceOfTheFile) {
  fs::create_directory(dir / "nirkz.dat");
  expect_refused_as_is("a folder", "nirk: nirkz.dat is a folder");
  fs::remove_all(dir / "nirkz.dat");
  fs::create_symlink("nirkz.dat", dir / "nirkz.dat");
  expect_refused_as_is("a link to itself", "nirk: cannot read nirkz.dat");
}

// Unpacked objects are what the library also reads; the whole load takes them like packed ones.
TEST_F(DamagedDataFile, TheIntactFileLoadsPackedAndUnpacked) {
  write(intact);
  std::string message;
  EXPECT_EQ(run(GAME, message), 1);
  EXPECT_NE(message.find("cannot start the display"), std::string::npos) << message;
  EXPECT_EQ(run(PROBE, message), 0) << message;
  const std::vector<object_chunk> chunks = object_chunks(intact);
  std::vector<unsigned char> all_unpacked = intact;
  for (size_t k = chunks.size(); k-- > 0;) all_unpacked = with_content(all_unpacked, chunks[k], unpacked(intact, chunks[k]));
  write(all_unpacked);
  EXPECT_EQ(run(PROBE, message), 0) << message;
}

}  // namespace
