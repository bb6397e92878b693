// SPDX-License-Identifier: GPL-2.0-or-later
// A full look at the resource file before the library loads it: the library's loader
// trusts every size and header it reads and crashes on a damaged file.
#pragma once

#include <cstddef>
#include <string>

namespace nirk {

// What is wrong with the data file at `path` (a folder, unreadable, or damaged), or an
// empty text when the library can load it safely.
std::string datafile_damage(const std::string &path);

// The same check over the bytes of a data file; `name` is used in the messages.
std::string datafile_bytes_damage(const unsigned char *bytes, size_t size, const std::string &name);

}  // namespace nirk
