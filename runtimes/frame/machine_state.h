// SPDX-License-Identifier: GPL-2.0-or-later
// Emulated machine state shared by the frame and the machine: address space, port table, picture.
#pragma once

#include <cstdint>

struct BITMAP;

// The whole 64 KB address space; the Z80 core reads, fetches and writes it directly.
extern uint8_t ROM[65536];
// The value a port read returns, per port.
extern uint8_t INTABLE[65536];
// Off-screen 8-bit picture the machine draws into.
extern BITMAP *bmp;
// Frame-skip counter: the screen is redrawn when it exceeds 0 after incrementing.
extern int brzda;
