// SPDX-License-Identifier: GPL-2.0-or-later
// Maskable interrupts: acceptance in IM 0, 1 and 2 with the data byte, the
// EI delay, HALT, requests lowered before acceptance and disabled interrupts.
#include "core_fixture.h"

namespace {

constexpr uint8_t kEI = 0xFB, kDI = 0xF3, kHALT = 0x76, kNOP = 0x00, kINC_A = 0x3C;
constexpr uint8_t kJR = 0x18, kSELF = 0xFE;  // JR $ (endless loop)

class InterruptTest : public CoreTest {
 protected:
  // PC 0100h: EI, then an endless loop at 0101h; the program has run.
  void run_with_interrupts_enabled(int mode) {
    poke(0x0100, {kEI, kJR, kSELF});
    z80_set_reg(Z80_REG_PC, 0x0100);
    z80_set_reg(Z80_REG_IM, static_cast<uint16_t>(mode));
    z80_emulate(100);
    ASSERT_EQ(reg(Z80_REG_PC), 0x0101);
  }
};

TEST_F(InterruptTest, Im1AcceptsAtOnceAndJumpsTo0038h) {
  run_with_interrupts_enabled(1);
  uint16_t r_before = reg(Z80_REG_IR) & 0x7F;
  z80_raise_IRQ(0xFF);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0038);
  EXPECT_EQ(reg(Z80_REG_SP), 0x7FFE);
  EXPECT_EQ(word_at(0x7FFE), 0x0101);
  EXPECT_EQ(reg(Z80_REG_IFF1), 0);
  EXPECT_EQ(reg(Z80_REG_IFF2), 0);
  EXPECT_EQ(reg(Z80_REG_IR) & 0x7F, (r_before + 1) & 0x7F);
  z80_lower_IRQ();
  // The 13 T-states of the acceptance count towards the next run.
  EXPECT_EQ(z80_emulate(1), 13);
}

TEST_F(InterruptTest, Im2ReadsTheVectorAtIAndTheDataByte) {
  run_with_interrupts_enabled(2);
  z80_set_reg(Z80_REG_IR, 0x8000);
  poke(0x80FE, {0x34, 0x12});
  z80_raise_IRQ(0xFE);
  z80_lower_IRQ();
  EXPECT_EQ(reg(Z80_REG_PC), 0x1234);
  EXPECT_EQ(word_at(0x7FFE), 0x0101);
  EXPECT_EQ(z80_emulate(1), 19);
}

TEST_F(InterruptTest, Im0RunsTheDataByteAsAnInstruction) {
  run_with_interrupts_enabled(0);
  z80_raise_IRQ(0xD7);  // RST 10h
  z80_lower_IRQ();
  EXPECT_EQ(reg(Z80_REG_PC), 0x0010);
  EXPECT_EQ(word_at(0x7FFE), 0x0101);
  EXPECT_EQ(z80_emulate(1), 13);

  SetUp();
  run_with_interrupts_enabled(0);
  z80_set_reg(Z80_REG_AF, 0x0000);
  z80_raise_IRQ(kINC_A);  // not a restart: executed in place, PC unchanged
  z80_lower_IRQ();
  EXPECT_EQ(z80_emulate(1), 6);
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 1);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0101);
  EXPECT_EQ(reg(Z80_REG_IFF1), 0);
}

TEST_F(InterruptTest, HeldRequestWaitsForTheInstructionAfterEi) {
  poke(0x0100, {kEI, kINC_A, kINC_A, kJR, kSELF});
  poke(0x0038, {kJR, kSELF});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_AF, 0x0000);
  z80_set_reg(Z80_REG_IM, 1);
  z80_raise_IRQ(0xFF);  // interrupts disabled: the line stays raised
  EXPECT_EQ(reg(Z80_REG_PC), 0x0100);
  z80_emulate(100);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0038);
  EXPECT_EQ(word_at(0x7FFE), 0x0102);  // EI and one INC A ran first
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 1);
}

TEST_F(InterruptTest, RequestRightAfterEiIsTakenAfterTheNextInstruction) {
  poke(0x0100, {kEI, kINC_A, kJR, kSELF});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_AF, 0x0000);
  z80_set_reg(Z80_REG_IM, 1);
  EXPECT_EQ(z80_emulate(4), 4);  // just the EI
  z80_raise_IRQ(0xFF);
  z80_lower_IRQ();
  EXPECT_EQ(reg(Z80_REG_PC), 0x0101);  // not yet: EI protects one more instruction
  EXPECT_EQ(z80_emulate(1), 4 + 13);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0038);
  EXPECT_EQ(word_at(0x7FFE), 0x0102);
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 1);
}

TEST_F(InterruptTest, RequestRightAfterEiIsDroppedWhenDiFollows) {
  poke(0x0100, {kEI, kDI, kJR, kSELF});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_IM, 1);
  z80_emulate(4);
  z80_raise_IRQ(0xFF);
  z80_lower_IRQ();
  z80_emulate(100);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0102);
}

TEST_F(InterruptTest, HaltIsLeftByAnInterrupt) {
  poke(0x0100, {kEI, kHALT, kINC_A, kJR, kSELF});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_IM, 1);
  z80_set_reg(Z80_REG_IR, 0x0000);
  EXPECT_EQ(z80_emulate(1000), 1000);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0101);  // PC stays on the HALT
  EXPECT_EQ(reg(Z80_REG_IR) & 0x7F, 250 & 0x7F);  // every 4 T-states refresh R
  EXPECT_EQ(z80_emulate(70000), 70000);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0101);
  z80_raise_IRQ(0xFF);
  z80_lower_IRQ();
  EXPECT_EQ(reg(Z80_REG_PC), 0x0038);
  EXPECT_EQ(word_at(0x7FFE), 0x0102);  // returns past the HALT
}

TEST_F(InterruptTest, DisabledInterruptsReceiveNothingAndRequestsAreNotQueued) {
  poke(0x0100, {kDI, kNOP, kEI, kNOP, kNOP, kJR, kSELF});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_IM, 1);
  z80_emulate(4);
  z80_raise_IRQ(0xFF);
  EXPECT_EQ(reg(Z80_REG_IRQLine), 1);
  EXPECT_EQ(reg(Z80_REG_IRQVector), 0xFF);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0101);
  z80_lower_IRQ();
  EXPECT_EQ(reg(Z80_REG_IRQLine), 0);
  z80_emulate(100);  // EI comes later: the lowered request is gone
  EXPECT_EQ(reg(Z80_REG_PC), 0x0105);
  EXPECT_EQ(reg(Z80_REG_SP), 0x8000);
}

TEST_F(InterruptTest, RetiAndRetnRestoreIff1FromIff2) {
  poke(0x0100, {0xED, 0x45, kJR, kSELF});  // RETN
  poke(0x7000, {0x02, 0x01});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_SP, 0x7000);
  z80_set_reg(Z80_REG_IFF2, 1);
  z80_emulate(14);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0102);
  EXPECT_EQ(reg(Z80_REG_IFF1), 1);
}

TEST_F(InterruptTest, LdAIAndLdARCopyIff2IntoParity) {
  poke(0x0100, {0xED, 0x57, 0xED, 0x5F});
  z80_set_reg(Z80_REG_PC, 0x0100);
  z80_set_reg(Z80_REG_IR, 0x8000);
  z80_set_reg(Z80_REG_AF, 0x0000);
  z80_set_reg(Z80_REG_IFF2, 1);
  z80_emulate(9);
  EXPECT_EQ(reg(Z80_REG_AF), 0x8084);  // S and P/V
  z80_set_reg(Z80_REG_IFF2, 0);
  z80_emulate(9);
  EXPECT_EQ(reg(Z80_REG_AF) & 0x04, 0);
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 0x04);  // R after four opcode fetches
}

}  // namespace
