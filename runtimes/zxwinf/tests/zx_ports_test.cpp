// SPDX-License-Identifier: GPL-2.0-or-later
// Keyboard half-rows, Kempston joystick, undecoded ports and border writes.
#include <string>
#include <vector>

#include "headless_machine.h"

namespace {
using ZxPorts = HeadlessMachine;

struct PortCase {
  std::string what;
  std::vector<int> keys;
  uint16_t port;
  uint8_t expected;
};

TEST_F(ZxPorts, KeyboardPortsCombineTheHalfRowsOfEveryLowAddressLine) {
  const PortCase cases[] = {
      {"Q on its half-row", {KEY_Q}, 0xFBFE, 0xFE},
      {"Q with all lines low", {KEY_Q}, 0x00FE, 0xFE},
      {"Q not on another half-row", {KEY_Q}, 0xFEFE, 0xFF},
      {"nothing held, all lines", {}, 0x00FE, 0xFF},
      {"nothing held, SPACE row", {}, 0x7FFE, 0xFF},
      {"TAB is SYMBOL SHIFT", {KEY_TAB}, 0x7FFE, 0xFD},
      {"TAB is CAPS SHIFT", {KEY_TAB}, 0xFEFE, 0xFE},
      {"BACKSPACE is 0", {KEY_BACKSPACE}, 0xEFFE, 0xFE},
      {"BACKSPACE is CAPS SHIFT", {KEY_BACKSPACE}, 0xFEFE, 0xFE},
      {"two keys, one half-row", {KEY_LSHIFT, KEY_V}, 0xFEFE, 0xEE},
      {"two half-rows selected", {KEY_Z, KEY_A}, 0xFCFE, 0xFC},
      {"ENTER and SYMBOL SHIFT", {KEY_ENTER, KEY_RSHIFT}, 0x3FFE, 0xFC},
      {"digits of the main keyboard", {KEY_1, KEY_6}, 0xE7FE, 0xEE},
      {"keypad digit is no key", {KEY_5_PAD, KEY_1_PAD}, 0x00FE, 0xFF},
      {"cursor keys are no keys", {KEY_UP, KEY_LEFT}, 0x00FE, 0xFF},
      {"even port that is not 0xFE", {KEY_Q}, 0xFBFC, 0xFF},
  };
  for (const PortCase &c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(key, key + KEY_MAX, 0);
    for (int k : c.keys) key[k] = 1;
    CheckKeys();
    EXPECT_EQ(read_in(c.port), c.expected);
  }
}

TEST_F(ZxPorts, KeyboardReadsTheLastSamplingUntilTheNextSlice) {
  hold({KEY_Q});
  CheckKeys();
  hold({});
  EXPECT_EQ(read_in(0xFBFE), 0xFE);
  CheckKeys();
  EXPECT_EQ(read_in(0xFBFE), 0xFF);
}

TEST_F(ZxPorts, JoystickByteIsReadLiveUnderEveryHighByte) {
  hold({KEY_5_PAD, KEY_UP});
  EXPECT_EQ(read_in(0x001F), 0x18);
  EXPECT_EQ(read_in(0xA51F), 0x18);
  hold({KEY_5_PAD, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT});
  EXPECT_EQ(read_in(0x001F), 0x1F);
  hold({KEY_RIGHT});
  EXPECT_EQ(read_in(0x001F), 0x01);
  hold({});
  EXPECT_EQ(read_in(0xFF1F), 0x00);
}

TEST_F(ZxPorts, UndecodedPortsReadFF) {
  hold({KEY_Q, KEY_UP});
  CheckKeys();
  for (uint16_t port : {0x00FF, 0xFFFF, 0x00FD, 0x1234, 0x7F1E, 0x0020})
    EXPECT_EQ(read_in(port), 0xFF) << std::hex << port;
}

TEST_F(ZxPorts, EvenPortsSetTheBorderOddPortsDoNot) {
  write_out(0x00FE, 0x12);
  EXPECT_EQ(newbord, 2);
  write_out(0x00FC, 0x05);
  EXPECT_EQ(newbord, 5);
  write_out(0x00FF, 0x03);
  EXPECT_EQ(newbord, 5);
  write_out(0x12FE, 0x18);  // microphone and beeper bits alone: border black
  EXPECT_EQ(newbord, 0);

  zx_draw_lines(0);
  for (int x : {0, 31, 288, 319})
    for (int y : {0, 3, 4, 100, 195, 199}) EXPECT_EQ(getpixel(bmp, x, y), 0) << x << "," << y;
}
}  // namespace
