// SPDX-License-Identifier: GPL-2.0-or-later
// ".szx" (zx-state) snapshots of a 48K Spectrum: a header, then blocks of which the processor's
// registers (Z80R), the machine's registers (SPCR) and the three RAM pages (RAMP, each 16 KB,
// zlib-compressed or not) are read; other blocks are passed over.
#pragma once

#include <string>

#include "zx_state.h"

// Reads a whole ".szx" file into `state`; returns an empty string or why it cannot be run.
// The halted state and the interrupt timing it records are not kept.
std::string szx_read(const Bytes &file, Zx_state &state);

// The ".szx" (version 1.4, 48K) of `state`, its RAM pages zlib-compressed or not.
Bytes szx_write(const Zx_state &state, bool compressed);

// Whether `file` starts as a ".szx" does.
bool is_szx(const Bytes &file);
