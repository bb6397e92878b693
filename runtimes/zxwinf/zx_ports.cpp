// SPDX-License-Identifier: GPL-2.0-or-later
// Spectrum ports: keyboard half-rows, Kempston joystick, border and beeper, and the keyboard sampling.
#include <allegro.h>

#include "machine_state.h"
#include "runtime_sound.h"
#include "zx_machine.h"

namespace {
struct Key_bit {
  int key;
  uint16_t half_row;
  uint8_t bit;
};

// PC keys and the Spectrum keys they press; a PC key may press two.
constexpr Key_bit keyboard_map[] = {
    {KEY_LSHIFT, 0xFEFE, 0}, {KEY_Z, 0xFEFE, 1}, {KEY_X, 0xFEFE, 2}, {KEY_C, 0xFEFE, 3},
    {KEY_V, 0xFEFE, 4},      {KEY_A, 0xFDFE, 0}, {KEY_S, 0xFDFE, 1}, {KEY_D, 0xFDFE, 2},
    {KEY_F, 0xFDFE, 3},      {KEY_G, 0xFDFE, 4}, {KEY_Q, 0xFBFE, 0}, {KEY_W, 0xFBFE, 1},
    {KEY_E, 0xFBFE, 2},      {KEY_R, 0xFBFE, 3}, {KEY_T, 0xFBFE, 4}, {KEY_1, 0xF7FE, 0},
    {KEY_2, 0xF7FE, 1},      {KEY_3, 0xF7FE, 2}, {KEY_4, 0xF7FE, 3}, {KEY_5, 0xF7FE, 4},
    {KEY_0, 0xEFFE, 0},      {KEY_9, 0xEFFE, 1}, {KEY_8, 0xEFFE, 2}, {KEY_7, 0xEFFE, 3},
    {KEY_6, 0xEFFE, 4},      {KEY_P, 0xDFFE, 0}, {KEY_O, 0xDFFE, 1}, {KEY_I, 0xDFFE, 2},
    {KEY_U, 0xDFFE, 3},      {KEY_Y, 0xDFFE, 4}, {KEY_ENTER, 0xBFFE, 0}, {KEY_L, 0xBFFE, 1},
    {KEY_K, 0xBFFE, 2},      {KEY_J, 0xBFFE, 3}, {KEY_H, 0xBFFE, 4}, {KEY_SPACE, 0x7FFE, 0},
    {KEY_RSHIFT, 0x7FFE, 1}, {KEY_M, 0x7FFE, 2}, {KEY_N, 0x7FFE, 3}, {KEY_B, 0x7FFE, 4},
    // Extended mode: CAPS SHIFT with SYMBOL SHIFT; delete: CAPS SHIFT with 0.
    {KEY_TAB, 0xFEFE, 0},    {KEY_TAB, 0x7FFE, 1},
    {KEY_BACKSPACE, 0xFEFE, 0}, {KEY_BACKSPACE, 0xEFFE, 0},
};

uint8_t joystick_byte() {
  uint8_t value = 0;
  // Fire: keypad 5, or a Ctrl key on keyboards without a keypad.
  if (key[KEY_5_PAD] || key[KEY_LCONTROL] || key[KEY_RCONTROL]) value |= 0x10;
  if (key[KEY_UP]) value |= 0x08;
  if (key[KEY_DOWN]) value |= 0x04;
  if (key[KEY_LEFT]) value |= 0x02;
  if (key[KEY_RIGHT]) value |= 0x01;
  return value;
}
}  // namespace

uint8_t read_in(uint16_t port) {
  const uint8_t low = port & 0xFF;
  if (low == 0x1F) return INTABLE[port] = joystick_byte();
  if (low == 0xFE) {
    uint8_t value = INTABLE[port];
    // Address line A8+i low selects half-row entry (0xFE - (1 << i)) * 256 + 0xFE.
    for (int line = 0; line < 8; ++line)
      if (!(port & (0x100 << line))) value &= INTABLE[((0xFF ^ (1 << line)) << 8) | 0xFE];
    return value;
  }
  return INTABLE[port];
}

void write_out(uint16_t port, uint8_t value) {
  if (port & 1) return;
  sound_beeper((value >> 4) & 1);
  if ((value & 7) != newbord) {
    oldbord = newbord;
    newbord = value & 7;
  }
}

void CheckKeys() {
  for (int high = 0; high < 256; ++high) INTABLE[(high << 8) | 0xFE] = 0xFF;
  for (const Key_bit &k : keyboard_map)
    if (key[k.key]) INTABLE[k.half_row] &= ~(1 << k.bit);
}
