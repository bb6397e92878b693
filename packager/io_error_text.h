// SPDX-License-Identifier: GPL-2.0-or-later
// The run-time library's texts for failed file operations.
#pragma once

#include <string>

// "File not found", "File access denied", "Disk full", or "I/O error <number>".
std::string ioErrorText(int error);
