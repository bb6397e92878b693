// SPDX-License-Identifier: GPL-2.0-or-later
// Writes past a file-size limit (RLIMIT_FSIZE) fail with EFBIG instead of ending the process.
#pragma once

// Ignores SIGXFSZ, which by default ends a process whose write reaches the limit exactly, without
// a word; ignored, the write reports its error and the program shows it as any other write error.
void ignore_file_size_signal();
