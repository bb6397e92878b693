// SPDX-License-Identifier: GPL-2.0-or-later
// What zxpack packs for a snapshot file: a ".SNA" as it is, anything else the packager takes
// (".z80", ".szx", a ".tap" loaded whole by the built-in tape loader) converted to a ".SNA".
#pragma once

#include <string>

#include "formats/zx_state.h"

// Whether the file at `name`, starting with `head`, is converted rather than packed as it is.
bool zx_converts(const std::string &name, const Bytes &head);

// The ".SNA" of the whole file `file` at `name`; returns an empty string or why it has none.
// A tape runs on the Z80 core with a memory map of its own: a machine using the core sets its
// map up again afterwards.
std::string zx_convert_to_sna(const std::string &name, const Bytes &file, Bytes &sna);
