// SPDX-License-Identifier: GPL-2.0-or-later
// Storage of the emulated machine state; everything starts zeroed.
#include "machine_state.h"

uint8_t ROM[65536];
uint8_t INTABLE[65536];
BITMAP *bmp = nullptr;
int brzda = 0;
