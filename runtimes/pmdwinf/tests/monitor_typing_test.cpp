// SPDX-License-Identifier: GPL-2.0-or-later
// The free firmware's monitor run headless: keys typed at ten a second while the screen scrolls
// all reach the command line, each once.
#include <string>

#include "headless_pmd.h"

namespace {
constexpr int font = 0x8C00;  // the monitor's font: 8 bytes a character from 20h

// Text row `row` (0-31) in the monitor's font, without trailing spaces; '~' marks a cell that is
// no character. The eighth pixel line of a cell, where the cursor is drawn, is not compared.
std::string text_row(int row) {
  std::string text;
  for (int column = 0; column < 48; ++column) {
    char found = '~';
    for (int code = 0x20; code < 0x60 && found == '~'; ++code) {
      bool same = true;
      for (int line = 0; line < 7 && same; ++line)
        same = (ROM[0xC000 + (8 * row + line) * 64 + column] & 0x3F) == (ROM[font + 8 * (code - 0x20) + line] & 0x3F);
      if (same) found = static_cast<char>(code);
    }
    text += found;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int key_of(char c) {
  if (c >= 'A' && c <= 'Z') return KEY_A + (c - 'A');
  if (c >= '0' && c <= '9') return KEY_0 + (c - '0');
  if (c == '\r') return KEY_ENTER;
  return KEY_SPACE;
}

class MonitorTyping : public HeadlessPmd {
 protected:
  void slices(int count) {
    for (int i = 0; i < count; ++i) frame_slice(machine, phase, Pacing::full_speed);
  }

  // Ten keys a second of emulated time: a key pressed every 5 slices (100 ms), held for 2.
  void type(const std::string &text) {
    for (char c : text) {
      hold({key_of(c)});
      slices(2);
      hold({});
      slices(3);
    }
  }

  int phase = 0;
};
}  // namespace

TEST_F(MonitorTyping, KeysTypedWhileTheScreenScrollsAreEchoedOnce) {
  slices(30);
  ASSERT_EQ(text_row(10), ">");
  // Four commands bring the prompt to row 30; from then on every line of output scrolls.
  type("HELP\rHELP\rHELP\rHELP\r");
  slices(100);
  ASSERT_EQ(text_row(30), ">");

  // Each HELP scrolls four lines; the next keys are typed straight after its ENTER.
  type("HELP\rHELP\rTYPED WHILE IT SCROLLS");
  slices(100);
  const std::string help[] = {"TYPE A LINE AND PRESS ENTER. COMMANDS:", "  DEMO  RUNS THE DEMO FROM THE ROM MODULE",
                              "  CLS   CLEARS THE SCREEN", "  HELP  SHOWS THESE COMMANDS"};
  const std::string expected[] = {"> HELP", help[0], help[1], help[2], help[3],
                                  "> HELP", help[0], help[1], help[2], help[3],
                                  "> TYPED WHILE IT SCROLLS"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(text_row(21 + i), expected[i]) << "row " << 21 + i;

  // The line typed in the meantime is a command like any other.
  type("\rCLS\r");
  slices(50);
  EXPECT_EQ(text_row(0), ">");
}

TEST_F(MonitorTyping, AKeyHeldAtStartOrHeldOnTypesOnce) {
  hold({KEY_X});
  slices(30);
  EXPECT_EQ(text_row(10), ">") << "a key held while the monitor starts types nothing";
  hold({});
  slices(2);
  hold({KEY_Q});
  slices(50);
  hold({KEY_Q, KEY_W});  // W pressed while Q is still held
  slices(3);
  hold({});
  slices(5);
  EXPECT_EQ(text_row(10), "> QW");
}
