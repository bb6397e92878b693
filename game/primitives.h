// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing, input and pacing primitives every part of the game draws and waits through.
#pragma once

#include <allegro.h>

namespace nirk {

void putpix(BITMAP *bmp, int px, int py, int colour);
int getpix(BITMAP *bmp, int px, int py);
void blt(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);
void mblt(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);

// Clears the room layers and the screen to colour 0.
void cls();

// Holding and letting go of the screen. Each does nothing when the screen is already in
// that state: the X11 driver's lock must not be taken twice or let go while free.
void hold_screen();
void free_screen();

// Polls the keyboard and joystick 0.
void getkeys();

// Waits for the next displayed frame. The game installs its 70 Hz pacer here,
// since the library's vsync() does not wait; headless tests install their own step.
extern void (*vsync_wait)();

// One frame's pause with the screen released: release, poll, wait, acquire.
void synchr();

// Opens the 320 x 240 mode of this build (window or full screen); 0 on success.
int initgraph();

}  // namespace nirk
