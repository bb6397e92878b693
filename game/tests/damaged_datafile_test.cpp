// The real game started on damaged copies of its data file: cut short at many lengths, or
// with an object's chunk size changed. Each run must end with a message and exit code 1,
// never with a signal. DISPLAY is removed, so only the file check can give the message.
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

// Offsets of every object's size-on-disk field in a flat data file.
std::vector<size_t> chunk_size_fields(const std::vector<unsigned char> &b) {
  std::vector<size_t> fields;
  size_t at = 12;
  for (uint32_t n = word(b, 8); n > 0; n--) {
    while (word(b, at) == 0x70726F70) at += 12 + word(b, at + 8);  // "prop", type, size, data
    fields.push_back(at + 4);
    at += 12 + word(b, at + 4);
  }
  EXPECT_EQ(at, b.size()) << "the walk over the intact file must end at its end";
  return fields;
}

class DamagedDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    intact = read_all(NIRKZ_DAT);
    ASSERT_GT(intact.size(), 100000u);
    dir = fs::temp_directory_path() / ("damaged_datafile_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game on `bytes`; fails the test unless it exits with 1 and says why.
  void expect_refused(const std::vector<unsigned char> &bytes, const std::string &what) {
    std::ofstream(dir / "nirkz.dat", std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY '" GAME "' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    std::ifstream err(dir / "err.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << what << ": ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 1) << what;
    EXPECT_NE(message.find("nirk: nirkz.dat is"), std::string::npos) << what << ": " << message;
    EXPECT_EQ(message.find("display"), std::string::npos) << what << ": the file check let it through";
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

TEST_F(DamagedDataFile, TheIntactFileIsNotRefusedByTheCheck) {
  std::ofstream(dir / "nirkz.dat", std::ios::binary).write(reinterpret_cast<const char *>(intact.data()), intact.size());
  const std::string command = "cd '" + dir.string() + "' && env -u DISPLAY '" GAME "' >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  std::ifstream err(dir / "err.txt");
  const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(message.find("cannot start the display"), std::string::npos) << message;
}

}  // namespace
