// SPDX-License-Identifier: GPL-2.0-or-later
// The message of a program that cannot start: on standard error, and, when the program was
// started without a terminal (from a desktop entry or a file manager), in a small window too.
#pragma once

#include <string>

// Prints "program: text" on standard error; without a terminal on any standard stream and with
// a display, also shows it with xmessage, which stays after the program has ended.
void report_startup_error(const std::string &program, const std::string &text);
