// SPDX-License-Identifier: GPL-2.0-or-later
// A byte block carried inside the packager and written out unchanged.
#pragma once

#include <cstddef>

struct Payload {
    const unsigned char* data;
    std::size_t size;
};

// The three runtime images by target (0 MS-DOS, 1 fullscreen, 2 windowed) and "Alleg40.dll".
struct CarriedPayloads {
    Payload images[3];
    Payload dll;
};
