// SPDX-License-Identifier: GPL-2.0-or-later
// Steady frame pacing on Allegro's timer, for platforms where vsync() does not wait.
#pragma once

// Starts a timer ticking `hz` times per second; install_timer() must have run.
// Returns false when the timer cannot be installed.
bool pacer_start(int hz);

// Waits for the next tick. A caller that fell behind does not try to catch up:
// ticks missed while it was busy are dropped.
void pacer_wait();

// Removes the timer.
void pacer_stop();
