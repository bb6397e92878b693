// SPDX-License-Identifier: GPL-2.0-or-later
// Deterministic hash noise: the same coordinates and seed always give the same value.
#pragma once

#include <cstdint>

namespace art {

// 0..255 for an integer point.
inline int hash(int x, int y, int seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 255);
}

// Smooth value noise 0..255 with cells of `cell` pixels, wrapping with period `wrap` cells (0 = no wrap).
int value_noise(int x, int y, int cell, int seed, int wrap = 0);

// Sum of octaves of value noise, 0..255; `cell` is the largest cell size.
int fractal_noise(int x, int y, int cell, int octaves, int seed, int wrap = 0);

}  // namespace art
