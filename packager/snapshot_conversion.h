// SPDX-License-Identifier: GPL-2.0-or-later
// How a packager build turns the snapshot file it is given into the snapshot its runtimes carry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SnapshotConversion {
    // Whether the file at `path`, starting with `head`, is converted rather than copied.
    bool (*applies)(const std::string& path, const std::vector<unsigned char>& head);
    // Fills `out` from the whole file and returns an empty string, or returns why it cannot.
    std::string (*convert)(const std::string& path, const std::vector<unsigned char>& file,
                           std::vector<unsigned char>& out);
    // Files longer than this are not read whole: the conversion refuses them.
    std::size_t largest;
};

// A snapshot that cannot be converted; `text` names the file and the reason.
struct SnapshotError {
    std::string text;
};
