// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmarks' peak memory figure.
#pragma once

namespace bench {

// The process's peak resident memory in KiB (VmHWM), or -1 when it cannot be read.
long peakRssKiB();

} // namespace bench
