// SPDX-License-Identifier: GPL-2.0-or-later
// Which kind of Spectrum file a snapshot file is, and how large a file the readers take.
#pragma once

#include <string>

#include "zx_state.h"

enum class Zx_format { sna, z80, szx, tap };

// Larger files are refused before they are read: a 48K tape or snapshot is far smaller.
constexpr std::size_t zx_largest_file = 16u << 20;

// A ".szx" by its first bytes; otherwise by the name's extension, letter case ignored:
// ".z80", ".szx", ".tap"; any other file is taken as a ".SNA".
Zx_format zx_format_of(const std::string &name, const Bytes &file);
