// SPDX-License-Identifier: GPL-2.0-or-later
// ".snp" loading: registers from the header, RAM and video RAM, a short appended snapshot
// read as 0xFF, a named file of another length refused, and the marker search in the runtime's
// own file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_pmd.h"

namespace {
namespace fs = std::filesystem;

class PmdSnapshot : public HeadlessPmd {
 protected:
  fs::path file = fs::temp_directory_path() / ("pmd_snapshot_" + std::to_string(::getpid()) + ".snp");
  void TearDown() override {
    fs::remove(file);
    HeadlessPmd::TearDown();
  }

  std::string load(const std::vector<uint8_t> &bytes, const char *name = nullptr) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return name ? snp_load(name, file.c_str()) : snp_load(file.c_str(), "/nonexistent/own-executable");
  }

  // `bytes` appended to a runtime image after its marker, the named file missing.
  std::string load_appended(const std::vector<uint8_t> &bytes) {
    std::vector<uint8_t> packed = {'i', 'm', 'g', 'S', 'N', 'P', 'B'};
    packed.insert(packed.end(), bytes.begin(), bytes.end());
    return load(packed, "/nonexistent/game.snp");
  }

  static void put_word(std::vector<uint8_t> &bytes, size_t offset, uint16_t value) {
    bytes[offset] = value & 0xFF;
    bytes[offset + 1] = value >> 8;
  }
};

TEST_F(PmdSnapshot, HeaderWordsSetTheRegistersAndTheBlocksFillRamAndVideoRam) {
  std::vector<uint8_t> bytes(49664, 0);
  put_word(bytes, 0x13C, 0x12D7);
  put_word(bytes, 0x144, 0x3456);
  put_word(bytes, 0x14C, 0x789A);
  put_word(bytes, 0x154, 0xBCDE);
  put_word(bytes, 0x15C, 0x7F00);
  put_word(bytes, 0x164, 0x0123);
  bytes[512] = 0xAA;            // RAM 0x0000, replacing the header
  bytes[512 + 0x7FFF] = 0xBB;   // RAM 0x7FFF
  bytes[33280] = 0xCC;          // video RAM 0xC000
  bytes.back() = 0xDD;          // video RAM 0xFFFF
  ASSERT_EQ(load(bytes), "");
  const std::pair<z80_register, uint16_t> expected[] = {{Z80_REG_AF, 0x12D7}, {Z80_REG_BC, 0x3456},
                                                        {Z80_REG_DE, 0x789A}, {Z80_REG_HL, 0xBCDE},
                                                        {Z80_REG_SP, 0x7F00}, {Z80_REG_PC, 0x0123}};
  for (const auto &[reg, value] : expected) EXPECT_EQ(z80_get_reg(reg), value) << "register " << reg;
  EXPECT_EQ(z80_get_reg(Z80_REG_IFF1), 0);
  EXPECT_EQ(ROM[0x0000], 0xAA);
  EXPECT_EQ(ROM[0x013C], 0x00);
  EXPECT_EQ(ROM[0x7FFF], 0xBB);
  EXPECT_EQ(ROM[0xC000], 0xCC);
  EXPECT_EQ(ROM[0xFFFF], 0xDD);
  EXPECT_EQ(ROM[0xB400], 0x00);  // not in the snapshot
  EXPECT_EQ(ROM[0x8000], PMD1ROM[0]);
}

TEST_F(PmdSnapshot, ShortAppendedSnapshotReadsAsFFBeyondItsEnd) {
  testing::internal::CaptureStderr();
  std::vector<uint8_t> bytes(0x160, 0);  // ends inside the header: SP's word whole, PC's missing
  put_word(bytes, 0x15C, 0x4000);
  ASSERT_EQ(load_appended(bytes), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_SP), 0x4000);
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0xFFFF);
  EXPECT_EQ(ROM[0x0000], 0xFF);
  EXPECT_EQ(ROM[0x7FFF], 0xFF);
  EXPECT_EQ(ROM[0xC000], 0xFF);
  EXPECT_EQ(ROM[0xB400], 0x00);

  bytes.assign(512 + 3, 0);  // header and three RAM bytes
  ASSERT_EQ(load_appended(bytes), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x0000);
  EXPECT_EQ(ROM[0x0002], 0x00);
  EXPECT_EQ(ROM[0x0003], 0xFF);

  ASSERT_EQ(load_appended({}), "");  // an empty snapshot is all 0xFF
  EXPECT_EQ(z80_get_reg(Z80_REG_AF), 0xFFD7);  // as the 8080 keeps its flags
  EXPECT_EQ(ROM[0x0000], 0xFF);
  testing::internal::GetCapturedStderr();
}

TEST_F(PmdSnapshot, AnAppendedSnapshotOfAnotherLengthIsToldOnStandardErrorAndLoaded) {
  const struct {
    size_t length;
    std::string told;
  } cases[] = {
      {0, "pmdrun: snapshot is 0 bytes, expected 49664; the rest reads as FF\n"},
      {4, "pmdrun: snapshot is 4 bytes, expected 49664; the rest reads as FF\n"},
      {49663, "pmdrun: snapshot is 49663 bytes, expected 49664; the rest reads as FF\n"},
      {49664, ""},
      {49665, "pmdrun: snapshot is 49665 bytes, expected 49664; the bytes after them are not used\n"},
      {60000, "pmdrun: snapshot is 60000 bytes, expected 49664; the bytes after them are not used\n"},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> bytes(c.length, 0);
    if (c.length >= 0x166) put_word(bytes, 0x164, 0x0042);
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_appended(bytes), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told) << c.length;
    EXPECT_EQ(z80_get_reg(Z80_REG_PC), c.length >= 0x166 ? 0x0042 : 0xFFFF) << c.length;
  }
}

TEST_F(PmdSnapshot, ANamedFileOfAnotherLengthIsRefusedWithItsName) {
  for (const size_t length : {0, 4, 49663, 49665, 60000}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(std::vector<uint8_t>(length, 0)),
              file.string() + " is " + std::to_string(length) + " bytes, a .snp is 49664");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << length;
  }
}

TEST_F(PmdSnapshot, AppendedSnapshotFollowsTheFirstPmdMarker) {
  std::vector<uint8_t> bytes = {'i', 'm', 'g', 'S', 'N', 'A', 'B', 'x', 'S', 'N', 'P', 'B'};
  std::vector<uint8_t> snapshot(49664, 0x00);
  put_word(snapshot, 0x164, 0x4321);
  bytes.insert(bytes.end(), snapshot.begin(), snapshot.end());
  ASSERT_EQ(load(bytes, "/nonexistent/game.snp"), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x4321);

  const std::string error = load({'n', 'o', 'n', 'e'}, "/nonexistent/game.snp");
  EXPECT_NE(error.find("does not open and none is appended"), std::string::npos) << error;
}
}  // namespace
