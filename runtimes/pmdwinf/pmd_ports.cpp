// SPDX-License-Identifier: GPL-2.0-or-later
// PMD-85 ports: the keyboard matrix read live through 0xF4/0xF5, the beeper on bit 2 of the
// system PPI's port C (0xF6, or its bit set/reset through 0xF7), the ROM module through
// 0xF8-0xFA, and every other port reading back what was last written to it.
#include <allegro.h>

#include "machine_state.h"
#include "pmd_machine.h"
#include "runtime_sound.h"

int ktab = 0;
int rpoinlo = 0;
int rpoinhi = 0;
int rbeg = 0x9000;
int portc = 0;

namespace {
// PC keys of each column's five bits (0 where a bit has one key, or none); column 15 has none.
constexpr int key_matrix[15][5][2] = {
    {{KEY_TILDE, 0}, {KEY_1, 0}, {KEY_Q, 0}, {KEY_A, 0}, {KEY_SPACE, 0}},
    {{KEY_F2, 0}, {KEY_2, 0}, {KEY_W, 0}, {KEY_S, 0}, {KEY_Y, 0}},
    {{KEY_F3, 0}, {KEY_3, 0}, {KEY_E, 0}, {KEY_D, 0}, {KEY_X, 0}},
    {{KEY_F4, 0}, {KEY_4, 0}, {KEY_R, 0}, {KEY_F, 0}, {KEY_C, 0}},
    {{KEY_F5, 0}, {KEY_5, 0}, {KEY_T, 0}, {KEY_G, 0}, {KEY_V, 0}},
    {{KEY_F6, 0}, {KEY_6, 0}, {KEY_Z, 0}, {KEY_H, 0}, {KEY_B, 0}},
    {{KEY_F7, 0}, {KEY_7, 0}, {KEY_U, 0}, {KEY_J, 0}, {KEY_N, 0}},
    {{KEY_F8, 0}, {KEY_8, 0}, {KEY_I, 0}, {KEY_K, 0}, {KEY_M, 0}},
    {{KEY_F9, 0}, {KEY_9, 0}, {KEY_O, 0}, {KEY_L, 0}, {KEY_COMMA, 0}},
    {{KEY_F10, 0}, {KEY_0, 0}, {KEY_P, 0}, {KEY_COLON, 0}, {KEY_STOP, 0}},
    {{KEY_F11, 0}, {KEY_MINUS, 0}, {KEY_OPENBRACE, 0}, {KEY_QUOTE, 0}, {KEY_SLASH, 0}},
    {{KEY_F12, 0}, {KEY_EQUALS, 0}, {KEY_CLOSEBRACE, 0}, {KEY_BACKSLASH, 0}, {KEY_CAPSLOCK, 0}},
    {{KEY_NUMLOCK, 0}, {KEY_INSERT, 0}, {KEY_BACKSPACE, KEY_LEFT}, {KEY_PGUP, KEY_UP}, {KEY_PLUS_PAD, 0}},
    {{KEY_SCRLOCK, 0}, {KEY_DEL, 0}, {KEY_HOME, 0}, {KEY_END, 0}, {KEY_ENTER, 0}},
    {{KEY_MINUS_PAD, 0}, {KEY_TAB, 0}, {KEY_RIGHT, 0}, {KEY_PGDN, KEY_DOWN}, {KEY_ENTER, 0}},
};

uint8_t keyboard_byte() {
  uint8_t value = 0x7F;
  if (key[KEY_LCONTROL] || key[KEY_RCONTROL]) value &= ~0x40;
  if (key[KEY_LSHIFT] || key[KEY_RSHIFT]) value &= ~0x20;
  if (ktab < 15)
    for (int bit = 0; bit < 5; ++bit)
      for (const int k : key_matrix[ktab][bit])
        if (k && key[k]) value &= ~(1 << bit);
  return value;
}
}  // namespace

uint8_t read_in(uint16_t port) {
  const uint8_t low = port & 0xFF;
  switch (low) {
    case 0xF8: {
      const int address = ((rpoinhi * 256 + rpoinlo) & 0x3FFF) + rbeg;
      INTABLE[0xF8] = ROM[address & 0xFFFF];
      break;
    }
    case 0x1F: INTABLE[0x1F] = 0; break;
    case 0xF5: INTABLE[0xF5] = keyboard_byte(); break;
    default: break;
  }
  return INTABLE[low];
}

void write_out(uint16_t port, uint8_t value) {
  const uint8_t low = port & 0xFF;
  switch (low) {
    case 0xF4: ktab = value & 0x0F; break;
    case 0xF9: rpoinlo = value; break;
    case 0xFA: rpoinhi = value; break;
    case 0xF6: portc = value; break;
    case 0xF7:
      // Bit 7 clear: set or reset one bit of port C; set: a mode word, which clears the outputs.
      if (value & 0x80)
        portc = 0;
      else if (value & 1)
        portc |= 1 << ((value >> 1) & 7);
      else
        portc &= ~(1 << ((value >> 1) & 7));
      break;
    default: break;
  }
  if (low == 0xF6 || low == 0xF7) sound_beeper((portc >> 2) & 1);
  INTABLE[low] = value;
}
