// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmark's measurements, run in a fresh process inside the catalogue folder.
#pragma once

namespace bench {

// Prints the timings and the peak memory; returns the process exit code.
int measureStore();

} // namespace bench
