// SPDX-License-Identifier: GPL-2.0-or-later
// ".SNA" loading: header fields, the return through the stack, a short appended snapshot, a
// named file of another length refused, and the first slice.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_machine.h"

namespace {
namespace fs = std::filesystem;

class ZxSnapshot : public HeadlessMachine {
 protected:
  fs::path file = fs::temp_directory_path() / ("zx_snapshot_" + std::to_string(::getpid()) + ".sna");
  void TearDown() override {
    fs::remove(file);
    HeadlessMachine::TearDown();
  }

  std::string load(const std::vector<uint8_t> &bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return sna_load(file.c_str(), "/nonexistent/own-executable");
  }

  // `bytes` appended to a runtime image after its marker, the named file missing.
  std::string load_appended(const std::vector<uint8_t> &bytes) {
    std::vector<uint8_t> packed = {'i', 'm', 'g', 'S', 'N', 'A', 'B'};
    packed.insert(packed.end(), bytes.begin(), bytes.end());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char *>(packed.data()), static_cast<std::streamsize>(packed.size()));
    return sna_load("/nonexistent/game.sna", file.c_str());
  }

  // A full snapshot: `header` followed by 48 KB of RAM filled with `fill`.
  static std::vector<uint8_t> snapshot(std::vector<uint8_t> header, uint8_t fill = 0) {
    header.resize(27 + 49152, fill);
    return header;
  }
};

TEST_F(ZxSnapshot, HeaderFieldsSetTheRegistersAndTheStackGivesPC) {
  std::vector<uint8_t> h = {0x3F,                   // I
                            0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,  // HL' DE' BC' AF'
                            0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,              // HL DE BC
                            0x01, 0x5C, 0x02, 0x6D,                          // IY IX
                            0x04,                                            // IFF2 set
                            0x2A,                                            // R
                            0x44, 0x01,                                      // AF
                            0x00, 0x80,                                      // SP
                            0x02,                                            // IM 2
                            0x05};                                           // border
  std::vector<uint8_t> bytes = snapshot(h);
  bytes[27 + 0x8000 - 0x4000] = 0x34;  // return address 0x1234 at 0x8000
  bytes[27 + 0x8001 - 0x4000] = 0x12;
  bytes[27] = 0xAB;
  bytes.back() = 0xCD;
  ASSERT_EQ(load(bytes), "");

  const std::pair<z80_register, uint16_t> expected[] = {
      {Z80_REG_IR, 0x3F2A}, {Z80_REG_HL2, 0x2211}, {Z80_REG_DE2, 0x4433}, {Z80_REG_BC2, 0x6655},
      {Z80_REG_AF2, 0x8877}, {Z80_REG_HL, 0xAA99},  {Z80_REG_DE, 0xCCBB},  {Z80_REG_BC, 0xEEDD},
      {Z80_REG_IY, 0x5C01},  {Z80_REG_IX, 0x6D02},  {Z80_REG_IFF1, 1},     {Z80_REG_IFF2, 1},
      {Z80_REG_AF, 0x0144},  {Z80_REG_IM, 2},       {Z80_REG_PC, 0x1234},  {Z80_REG_SP, 0x8002}};
  for (const auto &[reg, value] : expected) EXPECT_EQ(z80_get_reg(reg), value) << "register " << reg;
  EXPECT_EQ(newbord, 5);
  EXPECT_EQ(ROM[0x4000], 0xAB);
  EXPECT_EQ(ROM[0xFFFF], 0xCD);
}

TEST_F(ZxSnapshot, InterruptStateBitClearDisablesInterrupts) {
  std::vector<uint8_t> h(27, 0);
  h[19] = 0xFB;
  ASSERT_EQ(load(snapshot(h)), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_IFF1), 0);
  EXPECT_EQ(z80_get_reg(Z80_REG_IFF2), 0);
}

TEST_F(ZxSnapshot, StackAtTheTopOfMemoryWrapsAround) {
  std::vector<uint8_t> h(27, 0);
  h[23] = 0xFE;
  h[24] = 0xFF;
  std::vector<uint8_t> bytes = snapshot(h);
  bytes[bytes.size() - 2] = 0x78;
  bytes[bytes.size() - 1] = 0x56;
  ASSERT_EQ(load(bytes), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x5678);
  EXPECT_EQ(z80_get_reg(Z80_REG_SP), 0x0000);

  // SP = 0xFFFF: low byte from 0xFFFF, high byte from ROM address 0x0000.
  h[23] = 0xFF;
  bytes = snapshot(h);
  bytes.back() = 0x99;
  ASSERT_EQ(load(bytes), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), ZXROM[0] << 8 | 0x99);
  EXPECT_EQ(z80_get_reg(Z80_REG_SP), 0x0001);
}

TEST_F(ZxSnapshot, AppendedShorterThanTheHeaderIsRefusedWithAMessage) {
  for (size_t size : {0u, 1u, 26u}) {
    const std::string error = load_appended(std::vector<uint8_t>(size, 0x55));
    EXPECT_EQ(error, "snapshot is " + std::to_string(size) + " bytes, shorter than its 27-byte header");
  }
}

TEST_F(ZxSnapshot, ANamedFileOfAnotherLengthIsRefusedWithItsName) {
  for (size_t size : {0u, 26u, 883u, 49178u, 49180u}) {
    const std::string error = load(std::vector<uint8_t>(size, 0x55));
    EXPECT_EQ(error, file.string() + " is " + std::to_string(size) + " bytes, a .SNA is 49179");
  }
}

TEST_F(ZxSnapshot, ShortAppendedRamLeavesTheRestOfMemoryAsItWas) {
  std::vector<uint8_t> bytes(27, 0);
  bytes[23] = 0x00;
  bytes[24] = 0x40;  // SP = 0x4000, the first RAM byte
  bytes.insert(bytes.end(), {0x21, 0x43, 0x65});
  ASSERT_EQ(load_appended(bytes), "");
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x4321);
  EXPECT_EQ(ROM[0x4002], 0x65);
  EXPECT_EQ(ROM[0x4003], 0x00);
  EXPECT_EQ(ROM[0xFFFF], 0x00);
}

TEST_F(ZxSnapshot, BlackBorderIsStillDrawnInTheFirstSlice) {
  std::vector<uint8_t> h(27, 0);
  h[23] = 0x00;
  h[24] = 0x80;
  std::vector<uint8_t> bytes = snapshot(h);
  bytes[27 + 0x4000] = 0x02;  // return to 0x8002: JR $
  bytes[27 + 0x4001] = 0x80;
  bytes[27 + 0x4002] = 0x18;
  bytes[27 + 0x4003] = 0xFE;
  ASSERT_EQ(load(bytes), "");
  EXPECT_EQ(oldbord, 77);
  int phase = 0;
  frame_slice(machine, phase, Pacing::full_speed);
  for (const auto &p : {std::pair{0, 0}, {319, 199}, {10, 100}, {300, 100}})
    EXPECT_EQ(getpixel(bmp, p.first, p.second), 0);
  EXPECT_EQ(getpixel(screen, 0, 0), 0);  // shown on the screen too
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x8002);
}

TEST_F(ZxSnapshot, WritesToTheRomAreIgnored) {
  const uint8_t program[] = {0x3E, 0x55,        // LD A,0x55
                             0x32, 0x00, 0x00,  // LD (0x0000),A
                             0x32, 0xFF, 0x3F,  // LD (0x3FFF),A
                             0x32, 0x00, 0x40,  // LD (0x4000),A
                             0xF3, 0x76};       // DI; HALT
  std::copy(std::begin(program), std::end(program), ROM + 0x8000);
  z80_set_reg(Z80_REG_PC, 0x8000);
  z80_emulate(200);
  EXPECT_EQ(ROM[0x0000], ZXROM[0x0000]);
  EXPECT_EQ(ROM[0x3FFF], ZXROM[0x3FFF]);
  EXPECT_EQ(ROM[0x4000], 0x55);
}
}  // namespace
