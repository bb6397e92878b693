// SPDX-License-Identifier: GPL-2.0-or-later
// Colour arithmetic and gradient helpers for the resource generators.
#include "image.h"

namespace art {

Rgb mix(Rgb a, Rgb b, int t)
{
    return rgb(a.r + (b.r - a.r) * t / 256, a.g + (b.g - a.g) * t / 256, a.b + (b.b - a.b) * t / 256);
}

Rgb scale(Rgb c, int f)
{
    return rgb(c.r * f / 256, c.g * f / 256, c.b * f / 256);
}

Rgb add(Rgb c, int d)
{
    return rgb(c.r + d, c.g + d, c.b + d);
}

void vertical_gradient(Image& img, int x, int y, int w, int h, const std::vector<Rgb>& stops)
{
    const int segments = static_cast<int>(stops.size()) - 1;
    for (int j = 0; j < h; ++j) {
        int pos = h > 1 ? j * segments * 256 / (h - 1) : 0;
        int s = pos / 256 < segments ? pos / 256 : segments - 1;
        Rgb c = segments > 0 ? mix(stops[s], stops[s + 1], pos - s * 256) : stops[0];
        for (int i = 0; i < w; ++i)
            img.set(x + i, y + j, c);
    }
}

void paste_keyed(Image& dst, const Image& src, int sx, int sy, int dx, int dy, int w, int h, Rgb key)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            Rgb p = src.at(sx + i, sy + j);
            if (!(p == key))
                dst.set(dx + i, dy + j, p);
        }
}

}  // namespace art
