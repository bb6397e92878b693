// SPDX-License-Identifier: GPL-2.0-or-later
// Inflates one object chunk of a resource file packed per object: the LZSS stream that the
// library's packfile compression writes (4 KB ring buffer, matches of 3 to 18 bytes).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace nirk {

// The `expected` bytes packed in data[0, size), or nothing when the stream gives fewer or
// more bytes than that. Never reads outside the input or writes more than `expected`.
std::optional<std::vector<unsigned char>> inflate_chunk(const unsigned char *data, size_t size, size_t expected);

}  // namespace nirk
