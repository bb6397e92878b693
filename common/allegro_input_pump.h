// SPDX-License-Identifier: GPL-2.0-or-later
// Moves the work of Allegro's X11 background thread (X events: keys, the close button, window
// updates; and the mixing of a sound driver started later) into the caller's frame loop. That
// thread otherwise wakes every millisecond, which costs a paced runtime or game more than its
// own emulation and drawing.
#pragma once

// Takes the work over: from now on it runs only in input_pump_run. Does nothing where the
// library has no such thread (other systems, the memory-only system of the tests).
void input_pump_take();

// Handles the pending X events and runs once each background function the library registered
// since the work was taken (a sound driver's mixing); call once per frame while it is taken.
void input_pump_run();

// Gives the work back to the library's thread; call before leaving graphics mode.
void input_pump_release();
