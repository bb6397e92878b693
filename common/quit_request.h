// SPDX-License-Identifier: GPL-2.0-or-later
// A request to end the program, read like a key: a click on the window's close
// button, or a termination signal from the system (SIGTERM, SIGINT, SIGHUP), as
// sent at logout or by a process manager.
#pragma once

// Starts watching the close button of the program's window and the termination
// signals (call after set_gfx_mode). A second signal of the same kind ends the
// program at once, for a program that no longer polls.
void watch_quit_requests();

// True once the user or the system has asked the program to end.
bool quit_requested();
