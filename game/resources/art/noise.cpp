// SPDX-License-Identifier: GPL-2.0-or-later
// Value noise built on the integer hash, used for rock, clouds and mist.
#include "noise.h"

namespace art {

int value_noise(int x, int y, int cell, int seed, int wrap)
{
    int cx = x >= 0 ? x / cell : (x - cell + 1) / cell;
    int cy = y >= 0 ? y / cell : (y - cell + 1) / cell;
    int fx = (x - cx * cell) * 256 / cell, fy = (y - cy * cell) * 256 / cell;
    auto corner = [&](int i, int j) {
        int gx = cx + i, gy = cy + j;
        if (wrap > 0) {
            gx = ((gx % wrap) + wrap) % wrap;
            gy = ((gy % wrap) + wrap) % wrap;
        }
        return hash(gx, gy, seed);
    };
    // Smoothstep weights keep the cells from showing as a grid.
    auto smooth = [](int t) { return t * t * (768 - 2 * t) / 65536; };
    int sx = smooth(fx), sy = smooth(fy);
    int top = corner(0, 0) * (256 - sx) + corner(1, 0) * sx;
    int bottom = corner(0, 1) * (256 - sx) + corner(1, 1) * sx;
    return (top / 256 * (256 - sy) + bottom / 256 * sy) / 256;
}

int fractal_noise(int x, int y, int cell, int octaves, int seed, int wrap)
{
    int sum = 0, weight = 0, amp = 256;
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        sum += value_noise(x, y, cell, seed + o * 101, wrap) * amp;
        weight += amp;
        amp /= 2;
        cell /= 2;
        wrap *= 2;
    }
    return sum / weight;
}

}  // namespace art
