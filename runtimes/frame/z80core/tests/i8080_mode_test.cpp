// SPDX-License-Identifier: GPL-2.0-or-later
// The core's 8080 mode: every opcode's T-states, the Z80 opcodes as 8080
// aliases, flags the Z80 sets otherwise, the port address and interrupts.
#include "core_fixture.h"

namespace {

// T-states of each opcode in 8080 mode; conditional returns and calls as
// not taken (taken: 11 and 17).
constexpr int kTstates[256] = {
    //  0  1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    4,  10, 7,  5,  5,  5,  7,  4,  4,  10, 7,  5,  5,  5,  7,  4,   // 0
    4,  10, 7,  5,  5,  5,  7,  4,  4,  10, 7,  5,  5,  5,  7,  4,   // 1
    4,  10, 16, 5,  5,  5,  7,  4,  4,  10, 16, 5,  5,  5,  7,  4,   // 2
    4,  10, 13, 5,  10, 10, 10, 4,  4,  10, 13, 5,  5,  5,  7,  4,   // 3
    5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,   // 4
    5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,   // 5
    5,  5,  5,  5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  7,  5,   // 6
    7,  7,  7,  7,  7,  7,  7,  7,  5,  5,  5,  5,  5,  5,  7,  5,   // 7
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 8
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // 9
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // A
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,   // B
    5,  10, 10, 10, 11, 11, 7,  11, 5,  10, 10, 10, 11, 17, 7,  11,  // C
    5,  10, 10, 10, 11, 11, 7,  11, 5,  10, 10, 10, 11, 17, 7,  11,  // D
    5,  10, 10, 18, 11, 11, 7,  11, 5,  5,  10, 4,  11, 17, 7,  11,  // E
    5,  10, 10, 4,  11, 11, 7,  11, 5,  5,  10, 4,  11, 17, 7,  11,  // F
};

class I8080Test : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    z80_set_i8080(1);
  }
  void TearDown() override { z80_set_i8080(0); }

  // Runs one instruction at 1000h with F = `flags`; returns its T-states.
  static int run_one(uint8_t op, uint8_t flags) {
    ram.fill(0);
    poke(0x1000, {op, 0x00, 0x20});
    z80_reset();
    z80_set_reg(Z80_REG_PC, 0x1000);
    z80_set_reg(Z80_REG_SP, 0x8000);
    z80_set_reg(Z80_REG_HL, 0x3000);
    z80_set_reg(Z80_REG_AF, flags);
    return z80_emulate(1);
  }
};

TEST_F(I8080Test, EveryOpcodeTakesThe8080TStates) {
  for (int op = 0; op < 256; ++op) {
    const bool conditional_return = (op & 0xC7) == 0xC0;
    const bool conditional_call = (op & 0xC7) == 0xC4;
    // F = 02h makes NZ, NC, PO and P true; F = D7h makes Z, C, PE and M true.
    for (const uint8_t flags : {uint8_t{0x02}, uint8_t{0xD7}}) {
      const bool taken = (((op >> 3) & 1) != 0) == (flags == 0xD7);
      int expected = kTstates[op];
      if (conditional_return && taken) expected = 11;
      if (conditional_call && taken) expected = 17;
      EXPECT_EQ(run_one(static_cast<uint8_t>(op), flags), expected)
          << "opcode " << std::hex << op << " flags " << int{flags};
    }
  }
}

TEST_F(I8080Test, Z80OpcodesActAsThe8080Aliases) {
  struct Alias {
    uint8_t op;
    uint16_t pc, sp;  // after one instruction at 1000h (operand 2000h, stack 8000h)
  };
  const Alias aliases[] = {
      {0x08, 0x1001, 0x8000}, {0x10, 0x1001, 0x8000}, {0x18, 0x1001, 0x8000}, {0x20, 0x1001, 0x8000},
      {0x28, 0x1001, 0x8000}, {0x30, 0x1001, 0x8000}, {0x38, 0x1001, 0x8000}, {0xCB, 0x2000, 0x8000},
      {0xDD, 0x2000, 0x7FFE}, {0xED, 0x2000, 0x7FFE}, {0xFD, 0x2000, 0x7FFE}, {0xD9, 0x0000, 0x8002},
  };
  for (const Alias &alias : aliases) {
    run_one(alias.op, 0x02);
    EXPECT_EQ(reg(Z80_REG_PC), alias.pc) << std::hex << int{alias.op};
    EXPECT_EQ(reg(Z80_REG_SP), alias.sp) << std::hex << int{alias.op};
    if (alias.sp == 0x7FFE) {
      EXPECT_EQ(word_at(0x7FFE), 0x1003);
    }
  }
}

TEST_F(I8080Test, FlagsAsThe8080SetsThem) {
  struct Case {
    const char *what;
    std::initializer_list<uint8_t> code;  // runs from 1000h with A = 0, F = 02h
    uint16_t af;
  };
  const Case cases[] = {
      // The first test of a well-known 8080 diagnostic: 3 has even parity, no overflow.
      {"MVI A,2; INR A", {0x3E, 0x02, 0x3C}, 0x0306},
      {"MVI A,7Fh; ADI 1 (parity, not overflow)", {0x3E, 0x7F, 0xC6, 0x01}, 0x8092},
      {"MVI A,10h; SUI 1 (AC is the inverted borrow)", {0x3E, 0x10, 0xD6, 0x01}, 0x0F06},
      {"MVI A,12h; SUI 1", {0x3E, 0x12, 0xD6, 0x01}, 0x1116},
      {"MVI A,08h; ANI 01h (AC from bit 3 of the operands)", {0x3E, 0x08, 0xE6, 0x01}, 0x0056},
      {"MVI A,0F0h; ORI 0Fh", {0x3E, 0xF0, 0xF6, 0x0F}, 0xFF86},
      {"MVI A,0; DCR A", {0x3E, 0x00, 0x3D}, 0xFF86},
      {"MVI A,10h; DCR A (no AC after a borrow)", {0x3E, 0x10, 0x3D}, 0x0F06},
      {"MVI A,99h; ADI 1; DAA", {0x3E, 0x99, 0xC6, 0x01, 0x27}, 0x0057},
      {"STC; CMA (CMA leaves the flags)", {0x37, 0x2F}, 0xFF03},
      {"STC; CMC", {0x37, 0x3F}, 0x0002},
      {"LXI H,0FFFFh; LXI B,1; DAD B (only CY)", {0x21, 0xFF, 0xFF, 0x01, 0x01, 0x00, 0x09}, 0x0003},
      {"LXI B,0FFFFh; PUSH B; POP PSW", {0x01, 0xFF, 0xFF, 0xC5, 0xF1}, 0xFFD7},
      {"LXI B,0; PUSH B; POP PSW", {0x01, 0x00, 0x00, 0xC5, 0xF1}, 0x0002},
  };
  for (const Case &c : cases) {
    ram.fill(0);
    poke(0x1000, c.code);
    z80_set_reg(Z80_REG_PC, 0x1000);
    z80_set_reg(Z80_REG_SP, 0x8000);
    z80_set_reg(Z80_REG_AF, 0x0002);
    while (reg(Z80_REG_PC) < 0x1000 + c.code.size()) z80_emulate(1);
    EXPECT_EQ(reg(Z80_REG_AF), c.af) << c.what;
  }
}

TEST_F(I8080Test, RegisterAccessAndModeSwitchKeepTheFixedFlagBits) {
  z80_set_reg(Z80_REG_AF, 0x12FF);
  EXPECT_EQ(reg(Z80_REG_AF), 0x12D7);
  z80_set_reg(Z80_REG_AF, 0x1200);
  EXPECT_EQ(reg(Z80_REG_AF), 0x1202);
  z80_reset();
  EXPECT_EQ(reg(Z80_REG_AF), 0xFFD7);  // the mode survives a reset
  poke(0x0000, {0x3E, 0x02, 0x3C});    // MVI A,2; INR A
  z80_emulate(12);
  EXPECT_EQ(reg(Z80_REG_AF), 0x0307);  // parity set, carry kept from the reset

  z80_set_i8080(0);  // back in Z80 mode: P/V is overflow again, H and N as the Z80 sets them
  z80_reset();
  z80_emulate(11);
  EXPECT_EQ(reg(Z80_REG_AF), 0x0301);
}

uint16_t last_port;
uint8_t port_in(uint16_t port) {
  last_port = port;
  return 0x5A;
}
void port_out(uint16_t port, uint8_t) { last_port = port; }

TEST_F(I8080Test, InAndOutPutThePortNumberOnBothHalvesOfTheAddressBus) {
  z80_set_in(port_in);
  z80_set_out(port_out);
  poke(0x0000, {0x3E, 0x12, 0xD3, 0xF4, 0xDB, 0xF5});  // MVI A,12h; OUT 0F4h; IN 0F5h
  z80_emulate(7 + 10);
  EXPECT_EQ(last_port, 0xF4F4);
  z80_emulate(10);
  EXPECT_EQ(last_port, 0xF5F5);
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 0x5A);
}

TEST_F(I8080Test, InterruptRunsTheDataByteWhateverTheInterruptMode) {
  poke(0x0100, {0xFB, 0xC3, 0x01, 0x01});  // EI; JMP $
  for (const int mode : {0, 1, 2}) {
    z80_reset();
    z80_set_reg(Z80_REG_SP, 0x8000);
    z80_set_reg(Z80_REG_PC, 0x0100);
    z80_set_reg(Z80_REG_IM, static_cast<uint16_t>(mode));
    z80_emulate(20);
    z80_raise_IRQ(0xFF);  // RST 7
    z80_lower_IRQ();
    EXPECT_EQ(reg(Z80_REG_PC), 0x0038) << "IM " << mode;
    EXPECT_EQ(word_at(0x7FFE), 0x0101) << "IM " << mode;
    EXPECT_EQ(reg(Z80_REG_IFF1), 0);
    EXPECT_EQ(z80_emulate(1), 11) << "IM " << mode;  // the acceptance counts towards the next run
  }
}

}  // namespace
