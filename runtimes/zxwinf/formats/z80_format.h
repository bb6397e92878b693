// SPDX-License-Identifier: GPL-2.0-or-later
// ".z80" snapshots of a 48K Spectrum: version 1 (one 48 KB block, compressed or not) and
// versions 2 and 3 (16 KB memory pages after a longer header), with their run-length coding.
#pragma once

#include <string>

#include "zx_state.h"

// Reads a whole ".z80" file into `state`; returns an empty string or why it cannot be run
// (cut short, a bad compressed run, a wrong header, a 128K or other machine's snapshot).
std::string z80_read(const Bytes &file, Zx_state &state);

// The ".z80" of `state` in `version` 1, 2 or 3, its memory compressed or not (version 2
// always compresses). A state whose PC is 0 has no version 1 form, as PC 0 marks the later
// versions: it is written as version 2.
Bytes z80_write(const Zx_state &state, int version, bool compressed);
