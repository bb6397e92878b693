// SPDX-License-Identifier: GPL-2.0-or-later
// SIGXFSZ ignored for programs that write files.
#include "file_size_signal.h"

#include <csignal>

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }
