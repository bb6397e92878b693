// SPDX-License-Identifier: GPL-2.0-or-later
// Writing ".SNA" snapshots: a 27-byte register header and the 48 KB of RAM, 49179 bytes in all,
// with PC kept on the stack.
#pragma once

#include <string>

#include "zx_state.h"

constexpr std::size_t sna_size = 27 + zx_ram_size;

// The ".SNA" of `state`: PC is pushed below SP, as the format needs, which overwrites the two
// RAM bytes there; IFF2 stands for both interrupt flip-flops. Returns an empty string, or why
// the state has no ".SNA" (a stack whose return address would fall into the ROM).
std::string sna_write(const Zx_state &state, Bytes &file);
