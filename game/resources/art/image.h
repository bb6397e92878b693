// SPDX-License-Identifier: GPL-2.0-or-later
// True-colour and palette-index pictures with the few drawing operations the
// resource generators need. Everything is integer and deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb rgb(int r, int g, int b)
{
    auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Rgb{c(r), c(g), c(b)};
}

// Linear mix: t = 0 gives a, t = 256 gives b.
Rgb mix(Rgb a, Rgb b, int t);
// Brightness scale in 1/256 steps (256 = unchanged).
Rgb scale(Rgb c, int f);
Rgb add(Rgb c, int d);

template <typename Pixel>
class Raster {
public:
    Raster(int w, int h, Pixel fill = {}) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Pixel at(int x, int y) const { return inside(x, y) ? px_[static_cast<size_t>(y) * w_ + x] : Pixel{}; }
    void set(int x, int y, Pixel p)
    {
        if (inside(x, y))
            px_[static_cast<size_t>(y) * w_ + x] = p;
    }
    void fill_rect(int x, int y, int w, int h, Pixel p)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j, p);
    }
    void fill(Pixel p) { fill_rect(0, 0, w_, h_, p); }
    void fill_ellipse(int cx, int cy, int rx, int ry, Pixel p)
    {
        for (int j = -ry; j <= ry; ++j)
            for (int i = -rx; i <= rx; ++i)
                if (static_cast<long>(i) * i * ry * ry + static_cast<long>(j) * j * rx * rx <=
                    static_cast<long>(rx) * rx * ry * ry)
                    set(cx + i, cy + j, p);
    }
    void line(int x0, int y0, int x1, int y1, Pixel p)
    {
        int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
        int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(x0, y0, p);
            if (x0 == x1 && y0 == y1)
                break;
            int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }
    // Copies a w x h area of src at (sx, sy) to (dx, dy); `skip` pixels are left out.
    void paste(const Raster& src, int sx, int sy, int dx, int dy, int w, int h)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                set(dx + i, dy + j, src.at(sx + i, sy + j));
    }
    const std::vector<Pixel>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<Pixel> px_;
};

using Image = Raster<Rgb>;
using IndexImage = Raster<uint8_t>;

// Vertical gradient through the given colours, evenly spaced from top to bottom.
void vertical_gradient(Image& img, int x, int y, int w, int h, const std::vector<Rgb>& stops);

// Copies the non-transparent pixels of a w x h area (transparent = `key`).
void paste_keyed(Image& dst, const Image& src, int sx, int sy, int dx, int dy, int w, int h, Rgb key = {});

}  // namespace art
