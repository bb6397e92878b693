// SPDX-License-Identifier: GPL-2.0-or-later
// Memory map and port handlers: ignored writes outside the write ranges,
// ranges that do not fill whole pages, port addresses, live registers inside
// handlers, stopping a run and the T-state count seen by a handler.
#include "core_fixture.h"

namespace {

class MemoryMapTest : public CoreTest {};

TEST_F(MemoryMapTest, WritesOutsideEveryWriteRangeAreIgnored) {
  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, ram.data());
  z80_add_read(0x0000, 0xFFFF, 0, ram.data());
  z80_add_write(0x4000, 0xFFFF, 0, ram.data() + 0x4000);
  z80_end_memmap();
  // LD A,55h; LD (1000h),A; LD (5000h),A; LD HL,3FFFh; LD (HL),A
  poke(0x8000, {0x3E, 0x55, 0x32, 0x00, 0x10, 0x32, 0x00, 0x50, 0x21, 0xFF, 0x3F, 0x77});
  z80_set_reg(Z80_REG_PC, 0x8000);
  z80_emulate(7 + 13 + 13 + 10 + 7);
  EXPECT_EQ(ram[0x1000], 0);
  EXPECT_EQ(ram[0x3FFF], 0);
  EXPECT_EQ(ram[0x5000], 0x55);
}

TEST_F(MemoryMapTest, RangesThatCutPagesAndSeparateBlocks) {
  static std::array<uint8_t, 0x20> window{};
  window.fill(0xAA);
  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, ram.data());
  z80_add_read(0x0000, 0xFFFF, 0, ram.data());
  z80_add_read(0x4010, 0x402F, 0, window.data());  // later range wins
  z80_add_write(0x4010, 0x402F, 0, window.data());
  z80_end_memmap();
  // LD A,(4020h); LD (400Fh),A; LD (4010h),A; LD (402Fh),A; LD (4030h),A; LD A,(4030h)
  poke(0x8000, {0x3A, 0x20, 0x40, 0x32, 0x0F, 0x40, 0x32, 0x10, 0x40, 0x32, 0x2F, 0x40, 0x32, 0x30, 0x40, 0x3A,
                0x30, 0x40});
  ram[0x4030] = 0x77;
  z80_set_reg(Z80_REG_PC, 0x8000);
  z80_emulate(6 * 13);
  EXPECT_EQ(window[0x00], 0xAA);
  EXPECT_EQ(window[0x1F], 0xAA);
  EXPECT_EQ(ram[0x400F], 0);
  EXPECT_EQ(ram[0x4010], 0);
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 0x77);
}

TEST_F(MemoryMapTest, UnmappedMemoryReadsFF) {
  z80_init_memmap();
  z80_map_fetch(0x0000, 0x7FFF, ram.data());
  z80_add_read(0x0000, 0x7FFF, 0, ram.data());
  z80_end_memmap();
  poke(0x0000, {0x3A, 0x00, 0x90});  // LD A,(9000h)
  z80_set_reg(Z80_REG_AF, 0);
  z80_emulate(13);
  EXPECT_EQ(reg(Z80_REG_AF) >> 8, 0xFF);
}

struct PortLog {
  std::vector<std::pair<uint16_t, int>> events;  // port, value written or -1 for a read
  int elapsed_at_out = -1;
};
PortLog port_log;

uint8_t logging_in(uint16_t port) {
  port_log.events.emplace_back(port, -1);
  return 0x42;
}

void logging_out(uint16_t port, uint8_t value) {
  port_log.events.emplace_back(port, value);
  port_log.elapsed_at_out = z80_get_cycles_elapsed();
}

class PortTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    port_log = {};
    z80_set_in(logging_in);
    z80_set_out(logging_out);
  }
};

TEST_F(PortTest, PortAddressesCarryTheHighByte) {
  // LD A,12h; IN A,(34h); LD BC,5678h; IN D,(C); OUT (C),E; OUT (9Ah),A
  poke(0x0000, {0x3E, 0x12, 0xDB, 0x34, 0x01, 0x78, 0x56, 0xED, 0x50, 0xED, 0x59, 0xD3, 0x9A});
  z80_set_reg(Z80_REG_DE, 0x0099);
  z80_emulate(7 + 11 + 10 + 12 + 12 + 11);
  std::vector<std::pair<uint16_t, int>> want = {{0x1234, -1}, {0x5678, -1}, {0x5678, 0x99}, {0x429A, 0x42}};
  EXPECT_EQ(port_log.events, want);
  EXPECT_EQ(reg(Z80_REG_DE), 0x4299);
}

uint16_t seen_pc, seen_bc;

void register_changing_out(uint16_t, uint8_t) {
  seen_pc = z80_get_reg(Z80_REG_PC);
  seen_bc = z80_get_reg(Z80_REG_BC);
  z80_set_reg(Z80_REG_HL, 0xBEEF);
  z80_set_reg(Z80_REG_BC, 0x0102);
}

TEST_F(PortTest, HandlersSeeAndChangeTheLiveRegisters) {
  z80_set_out(register_changing_out);
  // LD BC,1234h; OUT (C),A; INC BC
  poke(0x0000, {0x01, 0x34, 0x12, 0xED, 0x79, 0x03});
  z80_emulate(10 + 12 + 6);
  EXPECT_EQ(seen_pc, 0x0005);
  EXPECT_EQ(seen_bc, 0x1234);
  EXPECT_EQ(reg(Z80_REG_HL), 0xBEEF);
  EXPECT_EQ(reg(Z80_REG_BC), 0x0103);
}

void stopping_out(uint16_t port, uint8_t value) {
  logging_out(port, value);
  z80_stop_emulating();
}

TEST_F(PortTest, StopEndsTheRunAfterTheCurrentInstruction) {
  z80_set_out(stopping_out);
  // NOP; NOP; OUT (0FEh),A; NOP; JR $
  poke(0x0000, {0x00, 0x00, 0xD3, 0xFE, 0x00, 0x18, 0xFE});
  EXPECT_EQ(z80_emulate(70000), 4 + 4 + 11);
  EXPECT_EQ(port_log.elapsed_at_out, 4 + 4 + 11);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0004);
  EXPECT_EQ(z80_emulate(8), 4 + 12);  // the next run goes on
}

std::vector<int> elapsed_at_access;
uint8_t timing_in(uint16_t) {
  elapsed_at_access.push_back(z80_get_cycles_elapsed());
  return 0;
}
void timing_out(uint16_t, uint8_t) { elapsed_at_access.push_back(z80_get_cycles_elapsed()); }

TEST_F(PortTest, RepeatingBlockIoStepsCountToTheirEndInsideTheHandler) {
  z80_set_in(timing_in);
  z80_set_out(timing_out);
  for (const uint8_t op : {0xB3, 0xBB, 0xB2, 0xBA}) {  // OTIR, OTDR, INIR, INDR
    SCOPED_TRACE(op);
    elapsed_at_access.clear();
    // LD BC,02FEh; LD HL,4000h; the block instruction with B = 2: steps of 21 and 16 T-states.
    poke(0x0000, {0x01, 0xFE, 0x02, 0x21, 0x00, 0x40, 0xED, op, 0x00});
    z80_set_reg(Z80_REG_PC, 0x0000);
    EXPECT_EQ(z80_emulate(10 + 10 + 21 + 16), 57);
    EXPECT_EQ(elapsed_at_access, (std::vector<int>{41, 57}));
    EXPECT_EQ(reg(Z80_REG_PC), 0x0008);
  }
}

void interrupting_out(uint16_t, uint8_t) { z80_raise_IRQ(0xFF); }

TEST_F(PortTest, RequestRaisedInsideAHandlerIsTakenAfterThatInstruction) {
  z80_set_out(interrupting_out);
  // EI; OUT (0FEh),A; NOP
  poke(0x0000, {0xFB, 0xD3, 0xFE, 0x00});
  poke(0x0038, {0x18, 0xFE});
  z80_set_reg(Z80_REG_IM, 1);
  z80_emulate(4 + 11 + 13);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0038);
  EXPECT_EQ(word_at(0x7FFE), 0x0003);
}

TEST_F(CoreTest, EmulateRunsWholeInstructionsUntilTheBudgetIsReached) {
  poke(0x0000, {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00});  // LD BC,0 x3
  EXPECT_EQ(z80_emulate(11), 20);
  EXPECT_EQ(reg(Z80_REG_PC), 0x0006);
}

}  // namespace
