// SPDX-License-Identifier: GPL-2.0-or-later
// PMD-85 ports: the keyboard matrix with Ctrl and Shift, ports reading back what was written,
// port 0x1F, the ROM module, the core's 8080 mode as the machine runs it, and one slice.
#include "headless_pmd.h"

namespace {

class PmdPorts : public HeadlessPmd {};

struct KeyCase {
  int column;
  std::initializer_list<int> held;
  uint8_t expected;
};

TEST_F(PmdPorts, KeyboardColumnReadsHeldKeysCtrlAndShift) {
  const KeyCase cases[] = {
      {0, {KEY_TILDE}, 0x7E},
      {0, {}, 0x7F},
      {0, {KEY_TILDE, KEY_LSHIFT}, 0x5E},
      {3, {KEY_RSHIFT}, 0x5F},
      {5, {KEY_RCONTROL}, 0x3F},
      {5, {KEY_LCONTROL, KEY_LSHIFT}, 0x1F},
      {0, {KEY_1, KEY_SPACE}, 0x6D},
      {9, {KEY_COLON, KEY_STOP}, 0x67},
      {12, {KEY_LEFT}, 0x7B},
      {12, {KEY_BACKSPACE, KEY_UP}, 0x73},
      {14, {KEY_DOWN}, 0x77},
      {13, {KEY_ENTER}, 0x6F},
      {14, {KEY_ENTER}, 0x6F},
      {1, {KEY_TILDE, KEY_F1, KEY_ESC}, 0x7F},       // other columns' keys and unmapped keys
      {15, {KEY_TILDE, KEY_ENTER, KEY_F2}, 0x7F},  // column 15 holds no key
      {15, {KEY_LSHIFT, KEY_RCONTROL}, 0x1F},      // only bits 5 and 6 change there
  };
  for (const KeyCase &c : cases) {
    hold(c.held);
    write_out(0xF4, static_cast<uint8_t>(c.column));
    EXPECT_EQ(read_in(0xF5), c.expected) << "column " << c.column;
  }
  write_out(0xF4, 0x13);  // only the low four bits select the column
  EXPECT_EQ(ktab, 3);
}

TEST_F(PmdPorts, OrdinaryPortsReadBackTheLastWriteWhateverTheHighByte) {
  EXPECT_EQ(read_in(0x10), 0xFF);
  write_out(0x10, 0x55);
  EXPECT_EQ(read_in(0x10), 0x55);
  EXPECT_EQ(read_in(0x1210), 0x55);
  write_out(0xAB20, 0x66);
  EXPECT_EQ(read_in(0x20), 0x66);
  EXPECT_EQ(read_in(0x11), 0xFF);
  EXPECT_EQ(read_in(0x1F), 0);
  write_out(0x1F, 0x77);
  EXPECT_EQ(read_in(0x341F), 0);
  write_out(0xF4, 0x02);  // special ports store their value too
  EXPECT_EQ(INTABLE[0xF4], 0x02);
}

TEST_F(PmdPorts, ModuleReadsFromRbegIgnoringAddressBits14And15) {
  write_out(0xF9, 0x00);
  write_out(0xFA, 0x00);
  EXPECT_EQ(read_in(0xF8), ROM[0x9000]);
  EXPECT_EQ(read_in(0xF8), PMD1ROM[0x1000]);
  write_out(0xFA, 0x40);
  EXPECT_EQ(read_in(0xF8), ROM[0x9000]);
  write_out(0xFA, 0xC0);
  EXPECT_EQ(read_in(0x12F8), ROM[0x9000]);

  write_out(0xF9, 0xFF);
  write_out(0xFA, 0x23);  // module 0x23FF: the last byte of the ROM image
  EXPECT_EQ(read_in(0xF8), PMD1ROM[13311]);
  ROM[0xB400] = 0x12;
  ROM[0xCFFF] = 0x34;
  write_out(0xF9, 0x00);
  write_out(0xFA, 0x24);  // beyond the image: RAM and video RAM
  EXPECT_EQ(read_in(0xF8), 0x12);
  write_out(0xF9, 0xFF);
  write_out(0xFA, 0x3F);
  EXPECT_EQ(read_in(0xF8), 0x34);
}

TEST_F(PmdPorts, WritesToTheRomAreIgnoredAndTheRamAboveItIsStored) {
  // MVI A,55h; STA 8000h; STA B3FFh; STA B400h; STA 7FFFh; STA C000h; HLT
  run_program({0x3E, 0x55, 0x32, 0x00, 0x80, 0x32, 0xFF, 0xB3, 0x32, 0x00, 0xB4, 0x32, 0xFF, 0x7F, 0x32,
               0x00, 0xC0, 0x76});
  EXPECT_EQ(ROM[0x8000], PMD1ROM[0]);
  EXPECT_EQ(ROM[0xB3FF], PMD1ROM[0x33FF]);
  EXPECT_EQ(ROM[0xB400], 0x55);
  EXPECT_EQ(ROM[0x7FFF], 0x55);
  EXPECT_EQ(ROM[0xC000], 0x55);
}

TEST_F(PmdPorts, ProgramsRunOnThe8080) {
  // The parity test that tells an 8080 from a Z80: MVI A,2; INR A; JPE 0020h; HLT, and HLT at 0020h.
  ROM[0x0020] = 0x76;
  run_program({0x3E, 0x02, 0x3C, 0xEA, 0x20, 0x00, 0x76});
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x0020);
  // OUT 0F4h and IN 0F5h reach the keyboard through the machine's handlers.
  hold({KEY_W});
  run_program({0x3E, 0x01, 0xD3, 0xF4, 0xDB, 0xF5, 0x76});  // MVI A,1; OUT 0F4h; IN 0F5h; HLT
  EXPECT_EQ(ktab, 1);
  EXPECT_EQ(z80_get_reg(Z80_REG_AF) >> 8, 0x7B);
}

TEST_F(PmdPorts, StartStateIsTheMonitorWithEveryPortReadingFF) {
  EXPECT_EQ(z80_get_reg(Z80_REG_PC), 0x8000);
  EXPECT_EQ(read_in(0x42), 0xFF);
  EXPECT_TRUE(std::equal(PMD1ROM, PMD1ROM + 13312, ROM + 0x8000));
  EXPECT_EQ(ROM[0x7FFF], 0);
  EXPECT_EQ(ROM[0xB400], 0);
}

TEST_F(PmdPorts, SliceRuns41943TStatesThenOneInterruptWithRst7) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "interrupts enabled" : "interrupts disabled");
    std::fill(ROM, ROM + 0x8000, 0);
    const uint8_t program[] = {uint8_t(enabled ? 0xFB : 0xF3), 0xC3, 0x01, 0x00};  // EI or DI; JMP 0001h
    std::copy(std::begin(program), std::end(program), ROM);
    ROM[0x38] = 0xC3;  // JMP 0038h
    ROM[0x39] = 0x38;
    z80_set_reg(Z80_REG_PC, 0x0000);
    z80_set_reg(Z80_REG_SP, 0x7000);
    int phase = 0;
    frame_slice(machine, phase, Pacing::full_speed);
    EXPECT_GE(z80_get_cycles_elapsed(), 41943);
    EXPECT_LT(z80_get_cycles_elapsed(), 41943 + 10);
    EXPECT_EQ(z80_get_reg(Z80_REG_PC), enabled ? 0x0038 : 0x0001);
    EXPECT_EQ(z80_get_reg(Z80_REG_SP), enabled ? 0x6FFE : 0x7000);
  }
}
}  // namespace
