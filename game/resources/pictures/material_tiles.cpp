// SPDX-License-Identifier: GPL-2.0-or-later
// Draws one material's row of wall, floor and platform pieces into both sheets.
#include "material_tiles.h"

#include "art/noise.h"

namespace pictures {
namespace {

using art::hash;
using art::Rgb;

struct Shape {
    bool solid[tile][tile] = {};
    bool open_top = false, open_bottom = false, open_left = false, open_right = false;
};

// Which of the tile's four stones a pixel (x, y in -1..16) belongs to; the stones repeat every
// 16 pixels, so the pattern runs on across neighbouring tiles.
int stone(int x, int y, int seed)
{
    int best = 1 << 30, id = 0;
    for (int gy = -1; gy <= 2; ++gy)
        for (int gx = -1; gx <= 2; ++gx) {
            int wx = (gx + 2) % 2, wy = (gy + 2) % 2;
            int px = gx * 8 + 1 + hash(wx, wy, seed) % 6, py = gy * 8 + 1 + hash(wy, wx, seed + 1) % 6;
            int d = (x - px) * (x - px) + (y - py) * (y - py);
            if (d < best) {
                best = d;
                id = wy * 2 + wx;
            }
        }
    return id;
}

// Shade level 0..4 of the material's texture at a pixel of a piece.
int texture_level(const Material& m, int x, int y, int variant)
{
    const int seed = m.seed + variant * 7;
    switch (m.texture) {
    case Texture::bricks: {
        int row = y / 8, bx = (x + (row % 2) * 8) % 16, by = y % 8;
        if (by == 7 || bx == 15)
            return 1;
        int brick = hash((x + (row % 2) * 8) / 16, row, seed) % 3;
        if (by == 0 || bx == 0)
            return 3 + (brick == 2);
        return (hash(x, y, seed) > 230 ? 3 : 2) + (brick == 2) - (brick == 0 && by > 4);
    }
    case Texture::rock: {
        // Cobbles: four jittered stones per tile, lit on their upper left rims.
        const int id = stone(x, y, seed);
        if (stone(x + 1, y, seed) != id || stone(x, y + 1, seed) != id)
            return 1;
        if (stone(x - 1, y, seed) != id || stone(x, y - 1, seed) != id)
            return 4;
        return 2 + (hash(id, 0, seed) % 3 == 0) + (hash(x, y, seed) > 236 ? 1 : 0);
    }
    case Texture::earth: {
        int n = art::fractal_noise(x, y, 8, 2, seed, 2);
        if (n > 118 && n < 126)
            return 1;
        int level = n < 90 ? 1 : n < 150 ? 2 : 3;
        if (hash(x, y, seed) > 244)
            return 4;  // pebbles
        if (level == 3 && art::fractal_noise(x, y - 1, 8, 2, seed, 2) < 150)
            return 4;  // lit top of a lump
        return level;
    }
    case Texture::planks: {
        int by = y % 8, plank = y / 8;
        if (by == 7)
            return 0;
        if (by == 0)
            return 4;
        int joint = (plank % 2) * 8 + 3;
        if (x == joint)
            return 1;
        if ((x == joint + 2 || x == joint - 2) && by == 3)
            return 4;  // nail heads
        return 2 + (hash(x / 3, y, seed) > 200) - (hash(x, plank, seed) > 215);
    }
    case Texture::ice: {
        // Clear ice with a few long facet edges and a frosty lower half.
        if ((x + 2 * y) % 16 == 5 || (3 * x - y + 48) % 23 == 0)
            return 4;
        if ((x + 2 * y) % 16 == 6)
            return 2;
        return art::value_noise(x, y, 8, seed, 2) > 150 ? 2 : 3;
    }
    case Texture::basalt: {
        int n = art::fractal_noise(x, y, 8, 2, seed, 2);
        if (n > 120 && n < 127)
            return 4;  // glowing seam
        int col = (x + (y / 8) * 3) % 8;
        if (col == 0)
            return 0;
        return col < 3 ? 2 : 1 + (hash(x, y, seed) > 235);
    }
    case Texture::carved: {
        int by = y % 8, bx = (x + (y / 8 % 2) * 8) % 16;
        if (by == 7 || bx == 15)
            return 0;
        if (by == 0 || bx == 0)
            return 4;
        if (by == 6 || bx == 14)
            return 1;
        return (bx + by) % 5 == 0 && by > 1 && by < 6 ? 2 : 3;
    }
    }
    return 2;
}

Shape piece_shape(Piece piece, const Material& m, int variant)
{
    Shape s;
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                s.solid[y][x] = true;
    };
    switch (piece) {
    case block:
    case cracked_block:
    case ornament_block:
        fill(0, 0, 15, 15);
        break;
    case top_left:
        fill(0, 0, 15, 15);
        s.open_top = s.open_left = true;
        break;
    case top_middle:
        fill(0, 0, 15, 15);
        s.open_top = true;
        break;
    case top_right:
        fill(0, 0, 15, 15);
        s.open_top = s.open_right = true;
        break;
    case left_side:
        fill(0, 0, 15, 15);
        s.open_left = true;
        break;
    case right_side:
        fill(0, 0, 15, 15);
        s.open_right = true;
        break;
    case bottom_middle:
    case bottom_left:
    case bottom_right:
        fill(0, 0, 15, 11);
        s.open_bottom = true;
        s.open_left = piece == bottom_left;
        s.open_right = piece == bottom_right;
        break;
    case platform_left:
    case platform_middle:
    case platform_right:
        fill(piece == platform_left ? 1 : 0, 0, piece == platform_right ? 14 : 15, 7);
        s.open_top = s.open_bottom = true;
        s.open_left = piece == platform_left;
        s.open_right = piece == platform_right;
        break;
    case pillar:
        fill(3, 0, 12, 15);
        s.open_left = s.open_right = true;
        break;
    case lone_block:
        fill(0, 0, 15, 15);
        s.open_top = s.open_bottom = s.open_left = s.open_right = true;
        break;
    case step:
        fill(0, 8, 15, 15);
        s.open_top = true;
        break;
    case rubble:
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) {
                int dx = 2 * x - 15, dy = 2 * y - 25;
                if (dx * dx * 10 + dy * dy * 22 <= 2900 + hash(x, y, m.seed + variant) % 300)
                    s.solid[y][x] = true;
            }
        s.open_top = s.open_bottom = s.open_left = s.open_right = true;
        break;
    default:
        break;
    }
    // Round the open corners.
    if (s.open_top && s.open_left && s.solid[0][0] && piece != rubble)
        s.solid[0][0] = false;
    if (s.open_top && s.open_right && s.solid[0][15])
        s.solid[0][15] = false;
    return s;
}

void hang_below(Shape& s, const Material& m, int variant)
{
    if (!s.open_bottom)
        return;
    int bottom = 0;
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            if (s.solid[y][x])
                bottom = y;
    if (bottom >= 15)
        return;
    auto inside = [&](int x) { return s.solid[bottom][x]; };
    for (int x = 0; x < tile; ++x) {
        if (!inside(x))
            continue;
        int h = hash(x, 1, m.seed + variant);
        int len = 0;
        switch (m.bottom_style) {
        case Bottom::stalactites:
            if (x % 6 == (m.seed + variant) % 6 && x > 0 && x < 15) {
                len = 2 + h % 3;
                for (int d = 1; d <= len; ++d) {
                    s.solid[bottom + d][x] = true;
                    if (d < len - 1) {
                        s.solid[bottom + d][x - 1] = true;
                        s.solid[bottom + d][x + 1] = true;
                    }
                }
            }
            break;
        case Bottom::icicles:
            if (h % 3 == 0)
                for (int d = 1; d <= 1 + h % 4 && bottom + d < tile; ++d)
                    s.solid[bottom + d][x] = true;
            break;
        case Bottom::vines:
            if (h % 4 == 0)
                for (int d = 1; d <= 1 + h % 4 && bottom + d < tile; ++d)
                    s.solid[bottom + d][x] = true;
            break;
        case Bottom::drips:
            if (h % 5 == 0)
                for (int d = 1; d <= 1 + h % 2 && bottom + d < tile; ++d)
                    s.solid[bottom + d][x] = true;
            break;
        case Bottom::fringe:
            if (x % 4 == 1 || x % 4 == 2)
                s.solid[bottom + 1][x] = true;
            if (x % 4 == 1)
                s.solid[bottom + 2][x + 1 < tile ? x : x] = true;
            break;
        case Bottom::plain:
            break;
        }
    }
}

bool air(const Shape& s, int x, int y)
{
    if (y < 0)
        return s.open_top;
    if (y >= tile)
        return s.open_bottom;
    if (x < 0)
        return s.open_left;
    if (x >= tile)
        return s.open_right;
    return !s.solid[y][x];
}

// Depth of the top dressing (grass, snow, ...) in a column; 0 where the column is not open above.
int dressing_depth(const Material& m, int x, int variant)
{
    int h = hash(x, 7, m.seed + variant);
    switch (m.top_style) {
    case Top::grass: return 3 + h % 3;
    case Top::moss: return 2 + (h % 4 == 0 ? 3 : h % 2);
    case Top::snow: return 3 + (art::value_noise(x, 0, 5, m.seed, 0) > 128);
    case Top::embers: return 2 + h % 2;
    case Top::gold: return 3;
    case Top::cap: return 4;
    case Top::plain: return 0;
    }
    return 0;
}

Rgb dressing_colour(const Material& m, int x, int d, int depth, int variant)
{
    int h = hash(x, d, m.seed + variant + 3);
    switch (m.top_style) {
    case Top::grass:
    case Top::moss:
        if (d == depth - 1)
            return m.top[0];
        return d == 0 || (d == 1 && h % 3 == 0) ? m.top[2] : m.top[1];
    case Top::snow:
        return d == 0 ? m.top[2] : d == depth - 1 ? m.top[0] : m.top[1];
    case Top::embers:
        return d == 0 ? m.top[2] : (h % 2 ? m.top[1] : m.top[0]);
    case Top::gold:
        return d == 0 ? m.top[2] : d == 1 ? m.top[1] : m.top[0];
    case Top::cap:
        if (d == depth - 1)
            return m.ramp[0];
        if ((x + 8) % 16 == 0 && d > 0)
            return m.ramp[1];
        return d == 0 ? m.ramp[4] : m.top[1];
    case Top::plain:
        break;
    }
    return m.ramp[2];
}

}  // namespace

void draw_material_row(TileSheets& sheets, int row, const Material& m)
{
    for (int p = 0; p < piece_count; ++p) {
        const Piece piece = static_cast<Piece>(p);
        const int ox = p * tile, oy = row * tile;
        Shape s = piece_shape(piece, m, p);
        hang_below(s, m, p);
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) {
                if (!s.solid[y][x])
                    continue;
                int level = texture_level(m, piece == pillar ? x + 3 : x, y, piece == cracked_block ? 1 : 0);
                if (piece == pillar) {
                    static constexpr int shade[10] = {1, 2, 3, 4, 3, 3, 2, 2, 1, 1};
                    level = (level + shade[x - 3] * 2) / 3;
                }
                if (air(s, x, y - 1))
                    level = 4;
                else if (air(s, x - 1, y))
                    level = level < 3 ? 3 : level;
                if (air(s, x + 1, y) || air(s, x, y + 1))
                    level = 0;
                else if (air(s, x, y + 2) || air(s, x + 2, y))
                    level = level > 1 ? 1 : level;
                sheets.visible.set(ox + x, oy + y, m.ramp[level]);
                sheets.mask.set(ox + x, oy + y, solid);
            }
        if (piece == cracked_block) {
            int x = 4 + hash(1, 2, m.seed) % 6, y = 0;
            while (y < tile) {
                sheets.visible.set(ox + x, oy + y, m.ramp[0]);
                sheets.visible.set(ox + x + 1, oy + y, m.ramp[3]);
                ++y;
                x += hash(x, y, m.seed) % 3 - 1;
                x = x < 1 ? 1 : x > 13 ? 13 : x;
            }
        }
        // Top dressing: grass, snow, embers or trim over every column that is open above.
        for (int x = 0; x < tile; ++x) {
            int top = -1;
            for (int y = 0; y < tile && top < 0; ++y)
                if (s.solid[y][x])
                    top = y;
            if (top < 0 || !air(s, x, top - 1) || piece == rubble || piece == pillar)
                continue;
            int depth = dressing_depth(m, x, p);
            for (int d = 0; d < depth && top + d < tile; ++d)
                if (s.solid[top + d][x])
                    sheets.visible.set(ox + x, oy + top + d, dressing_colour(m, x, d, depth, p));
        }
    }
}

}  // namespace pictures
