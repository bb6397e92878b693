// SPDX-License-Identifier: GPL-2.0-or-later
// Backgrounds of the six room types, from the night surface down to the old temple.
// They stay dark so that walls, the player and the beasts stand out in front of them.
#include "art/noise.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

using art::fractal_noise;
using art::hash;
using art::Image;
using art::mix;
using art::rgb;
using art::Rgb;

constexpr int W = 320, H = 200;

// Height of a ridge line at column x, between base - amp and base.
int ridge(int x, int base, int amp, int cell, int seed)
{
    return base - fractal_noise(x, 0, cell, 3, seed) * amp / 256;
}

void stars(Image& img, int bottom, int seed)
{
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < W; ++x) {
            int h = hash(x, y, seed);
            if (h == 0 && hash(y, x, seed + 1) < 120)
                img.set(x, y, mix(img.at(x, y), rgb(255, 255, 230), 200));
            else if (h == 1 && hash(y, x, seed + 1) < 60)
                img.set(x, y, mix(img.at(x, y), rgb(160, 180, 255), 140));
        }
}

// Rough rock lit from above: lumps of noise, embossed, with a fine grain.
void rock_wall(Image& img, Rgb dark, Rgb light, int seed, int cell)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int n = fractal_noise(x, y, cell, 4, seed);
            int up = fractal_noise(x - 1, y - 2, cell, 4, seed);
            int t = n / 2 + 40 + (n - up) * 5 + (hash(x, y, seed) % 16) - 8;
            t = t < 0 ? 0 : t > 255 ? 255 : t;
            img.set(x, y, mix(dark, light, t));
        }
}

// A row of hanging (from the roof) or standing (on the floor) rock spikes in one colour,
// lit along their upper edges.
void spikes(Image& img, bool hanging, int count, int base, int length, Rgb body, Rgb edge, int seed)
{
    std::vector<int> reach(W, base);
    for (int i = 0; i < count; ++i) {
        int cx = hash(i, 0, seed) * W / 256, w = 6 + hash(i, 1, seed) % 18;
        int len = length / 3 + hash(i, 2, seed) * length / 256;
        for (int x = cx - w; x <= cx + w; ++x)
            if (x >= 0 && x < W) {
                int d = len - len * std::abs(x - cx) / w;
                reach[x] = std::max(reach[x], base + d);
            }
    }
    for (int x = 0; x < W; ++x) {
        int r = reach[x] + fractal_noise(x, 0, 8, 2, seed + 5) / 40;
        for (int k = 0; k < r && k < H; ++k) {
            int y = hanging ? k : H - 1 - k;
            bool rim = (hanging && k >= r - 2) || (!hanging && k >= r - 2);
            img.set(x, y, rim ? edge : body);
        }
    }
}

// A soft round light added over the picture.
void glow(Image& img, int cx, int cy, int radius, Rgb colour, int strength)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 < radius * radius && img.inside(x, y)) {
                int t = (radius * radius - d2) * strength / (radius * radius);
                img.set(x, y, mix(img.at(x, y), colour, t * t / 256));
            }
        }
}

void vignette(Image& img, int strength)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int dx = (x - W / 2) * 256 / (W / 2), dy = (y - H / 2) * 256 / (H / 2);
            int d = (dx * dx + dy * dy) / 256;  // 0 centre .. 512 corners
            int f = 256 - d * strength / 512;
            img.set(x, y, art::scale(img.at(x, y), f < 0 ? 0 : f));
        }
}

}  // namespace

Image draw_night(int moon_x, int moon_y, int moon_r)
{
    Image img(W, H);
    art::vertical_gradient(img, 0, 0, W, H, {rgb(6, 8, 30), rgb(18, 22, 60), rgb(50, 40, 86), rgb(96, 60, 92)});
    stars(img, 130, 5);
    // Moon with a soft halo.
    const int halo = moon_r * 5 / 2;
    for (int y = moon_y - halo; y <= moon_y + halo; ++y)
        for (int x = moon_x - halo; x <= moon_x + halo; ++x) {
            int dx = x - moon_x, dy = y - moon_y, d2 = dx * dx + dy * dy;
            if (d2 <= moon_r * moon_r) {
                int shade = fractal_noise(x, y, moon_r / 3 + 1, 2, 9) > 150 ? 200 : 236;
                img.set(x, y, rgb(shade, shade, shade - 30));
            } else if (d2 <= halo * halo) {
                int t = (halo * halo - d2) * 70 / (halo * halo - moon_r * moon_r);
                img.set(x, y, mix(img.at(x, y), rgb(200, 200, 230), t));
            }
        }
    // Far mountains, near hills with a castle, forest at the bottom.
    for (int x = 0; x < W; ++x) {
        int far = ridge(x, 140, 70, 64, 21);
        int nearh = ridge(x, 170, 40, 40, 33);
        for (int y = far; y < H; ++y) {
            Rgb c = mix(rgb(44, 40, 80), rgb(30, 30, 60), (y - far) * 4 > 255 ? 255 : (y - far) * 4);
            if (y == far)
                c = rgb(66, 62, 104);  // moonlit ridge
            img.set(x, y, c);
        }
        for (int y = nearh; y < H; ++y)
            img.set(x, y, rgb(22, 24, 44));
        int trees = 186 - (hash(x / 3, 0, 7) % 10) - ((x % 6 < 3) ? x % 3 * 3 : (5 - x % 6) * 3);
        for (int y = trees; y < H; ++y)
            img.set(x, y, rgb(12, 22, 26));
    }
    // Castle on the left hill.
    const int base = ridge(60, 170, 40, 40, 33);
    Rgb wall = rgb(16, 16, 34);
    img.fill_rect(30, base - 40, 60, 44, wall);
    img.fill_rect(24, base - 64, 14, 68, wall);
    img.fill_rect(82, base - 56, 14, 60, wall);
    img.fill_rect(52, base - 78, 16, 82, wall);
    for (int i = 0; i < 5; ++i) {
        img.fill_rect(24 + i * 3, base - 67, 2, 3, wall);
        img.fill_rect(82 + i * 3, base - 59, 2, 3, wall);
    }
    for (int i = 0; i < 6; ++i)
        img.fill_rect(30 + i * 10, base - 43, 5, 3, wall);
    for (int j = 0; j < 9; ++j)
        img.line(52 + j, base - 78, 60, base - 94, wall), img.line(68 - j, base - 78, 60, base - 94, wall);
    const Rgb lit = rgb(250, 200, 90);
    img.fill_rect(58, base - 66, 3, 5, lit);
    img.fill_rect(29, base - 50, 2, 4, lit);
    img.fill_rect(87, base - 44, 2, 4, lit);
    img.fill_rect(44, base - 28, 3, 4, lit);
    return img;
}

namespace {

Image earth_cave()
{
    Image img(W, H);
    rock_wall(img, rgb(20, 13, 9), rgb(92, 66, 46), 101, 48);
    // Strata.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int band = (y + fractal_noise(x, 0, 40, 2, 3) / 10) % 29;
            if (band == 0)
                img.set(x, y, art::scale(img.at(x, y), 180));
            else if (band == 1)
                img.set(x, y, art::scale(img.at(x, y), 290));
        }
    spikes(img, true, 16, 4, 36, rgb(30, 20, 14), rgb(44, 30, 20), 111);
    spikes(img, false, 10, 6, 40, rgb(26, 17, 12), rgb(70, 50, 34), 113);
    // Old mine props in the gloom.
    const Rgb wood = rgb(40, 26, 16), wood_lit = rgb(78, 52, 30);
    for (int px : {28, 168, 264}) {
        for (int post : {px, px + 40}) {
            img.fill_rect(post, 44, 6, 156, wood);
            img.fill_rect(post, 44, 2, 156, wood_lit);
        }
        img.fill_rect(px - 4, 38, 54, 7, wood);
        img.fill_rect(px - 4, 38, 54, 2, wood_lit);
        img.line(px + 6, 60, px + 20, 45, wood);
        img.line(px + 39, 60, px + 25, 45, wood);
    }
    // A hanging lantern.
    glow(img, 195, 58, 70, rgb(230, 160, 70), 200);
    img.line(195, 45, 195, 51, rgb(30, 20, 14));
    img.fill_rect(192, 52, 7, 9, rgb(255, 222, 130));
    img.fill_rect(191, 51, 9, 1, rgb(60, 40, 20));
    img.fill_rect(191, 61, 9, 1, rgb(60, 40, 20));
    vignette(img, 220);
    return img;
}

Image moss_cave()
{
    Image img(W, H);
    rock_wall(img, rgb(6, 18, 16), rgb(44, 86, 68), 202, 48);
    spikes(img, true, 14, 6, 30, rgb(12, 28, 24), rgb(30, 60, 44), 211);
    // Waterfall with a pool.
    for (int y = 0; y < H; ++y)
        for (int x = 232; x < 258; ++x) {
            int edge = std::min(x - 232, 257 - x);
            int streak = hash(x, (y + x * 7) / 6, 5) % 90;
            Rgb c = mix(rgb(40, 96, 110), rgb(160, 220, 230), streak + 60);
            img.set(x, y, mix(img.at(x, y), c, edge < 3 ? 90 : 170));
        }
    for (int y = 178; y < H; ++y)
        for (int x = 170; x < 320; ++x)
            img.set(x, y, mix(img.at(x, y), rgb(30, 96, 110), 140 + (hash(x / 5, y, 8) % 2) * 50));
    glow(img, 245, 185, 50, rgb(120, 220, 220), 110);
    // Hanging roots.
    for (int i = 0; i < 26; ++i) {
        int x = hash(i, 0, 12) * W / 256, len = 24 + hash(i, 1, 12) % 70;
        for (int y = 0; y < len; ++y) {
            int sway = (y * (hash(i, 2, 12) % 3 - 1)) / 14;
            img.set(x + sway, y, rgb(22, 40, 22));
            img.set(x + sway + 1, y, rgb(44, 72, 34));
        }
    }
    spikes(img, false, 12, 4, 26, rgb(8, 22, 18), rgb(40, 90, 50), 213);
    // Glowing fungi.
    for (int i = 0; i < 24; ++i) {
        int x = hash(i, 3, 13) * W / 256, y = 40 + hash(i, 4, 13) * 150 / 256;
        glow(img, x, y, 6, rgb(120, 255, 140), 120);
        img.set(x, y, rgb(200, 255, 180));
    }
    // Mist near the floor.
    for (int y = 110; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int m = fractal_noise(x, y, 32, 3, 99) * (y - 110) / 90;
            img.set(x, y, mix(img.at(x, y), rgb(90, 150, 130), m / 3));
        }
    vignette(img, 200);
    return img;
}

// A standing or hanging crystal: a pointed prism, lit on its left face.
void crystal(Image& img, int cx, int foot, int width, int height, bool hanging, Rgb dark, Rgb light)
{
    for (int k = 0; k < height; ++k) {
        int half = k > height - width ? (height - k) : width;
        int y = hanging ? foot + k : foot - k;
        for (int dx = -half; dx <= half; ++dx) {
            int t = dx < -half / 3 ? 200 : dx <= 0 ? 120 : 50;
            if (dx == -half || dx == half)
                t = 20;
            img.set(cx + dx, y, mix(dark, light, t));
        }
    }
}

Image crystal_cave()
{
    Image img(W, H);
    rock_wall(img, rgb(6, 8, 30), rgb(36, 52, 104), 303, 48);
    glow(img, 160, 110, 150, rgb(60, 90, 200), 90);
    // Far crystals, dim, then near ones brighter.
    for (int i = 0; i < 12; ++i) {
        int cx = hash(i, 0, 31) * W / 256, w = 4 + hash(i, 1, 31) % 6, h = 30 + hash(i, 2, 31) % 70;
        bool hang = i % 3 == 0;
        crystal(img, cx, hang ? 0 : H - 1, w, h, hang, rgb(20, 34, 84), rgb(60, 90, 160));
    }
    for (int i = 0; i < 7; ++i) {
        int cx = 20 + hash(i, 3, 37) * 280 / 256, w = 6 + hash(i, 4, 37) % 6, h = 40 + hash(i, 5, 37) % 60;
        bool hang = i % 2 == 0;
        crystal(img, cx, hang ? 0 : H - 1, w, h, hang, rgb(30, 70, 140), rgb(150, 210, 255));
        glow(img, cx, hang ? h - 4 : H - h + 4, 18, rgb(120, 180, 255), 120);
    }
    // Sparkles.
    for (int i = 0; i < 50; ++i) {
        int x = hash(i, 5, 32) * W / 256, y = hash(i, 6, 32) * H / 256;
        img.set(x, y, rgb(230, 250, 255));
        if (i % 4 == 0) {
            img.set(x - 1, y, rgb(120, 170, 230));
            img.set(x + 1, y, rgb(120, 170, 230));
            img.set(x, y - 1, rgb(120, 170, 230));
            img.set(x, y + 1, rgb(120, 170, 230));
        }
    }
    vignette(img, 180);
    return img;
}

Image fire_depths()
{
    Image img(W, H);
    rock_wall(img, rgb(16, 5, 5), rgb(74, 30, 22), 404, 40);
    // Heat glow rising from a lava lake.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int t = y * y / 170;
            img.set(x, y, mix(img.at(x, y), rgb(230, 50, 20), t > 160 ? 160 : t));
        }
    spikes(img, true, 18, 4, 40, rgb(22, 8, 8), rgb(40, 14, 12), 411);
    // Rock spires standing in the lake, dark against the glow.
    spikes(img, false, 7, 0, 90, rgb(26, 8, 6), rgb(150, 50, 16), 417);
    for (int x = 0; x < W; ++x) {
        int surface = 184 + static_cast<int>(3 * std::sin(x / 9.0)) + fractal_noise(x, 0, 16, 2, 5) / 64;
        for (int y = surface; y < H; ++y) {
            int n = fractal_noise(x, y * 3, 12, 3, 77);
            img.set(x, y, n > 150 ? rgb(255, 220, 90) : n > 100 ? rgb(250, 140, 30) : n > 60 ? rgb(230, 60, 16) : rgb(190, 30, 12));
        }
        img.set(x, surface - 1, rgb(255, 200, 80));
    }
    // Rising embers.
    for (int i = 0; i < 70; ++i) {
        int x = hash(i, 7, 41) * W / 256, y = hash(i, 8, 41) * 180 / 256;
        img.set(x, y, i % 3 ? rgb(255, 170, 40) : rgb(255, 240, 150));
    }
    vignette(img, 140);
    return img;
}

Image old_temple()
{
    Image img(W, H);
    art::vertical_gradient(img, 0, 0, W, H, {rgb(8, 8, 26), rgb(20, 18, 50), rgb(12, 10, 30)});
    // Back wall of large carved blocks.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int row = y / 20, bx = (x + (row % 2) * 20) % 40, by = y % 20;
            Rgb c = img.at(x, y);
            if (by == 0 || bx == 0)
                c = art::scale(c, 170);
            else if (by == 19 || bx == 39)
                c = art::scale(c, 60);
            else
                c = art::scale(c, 236 + hash(x / 3, y / 3, 61) % 40);
            img.set(x, y, c);
        }
    // Colonnade of round columns.
    for (int px = 10; px < W; px += 70) {
        for (int y = 26; y < H; ++y)
            for (int x = 0; x < 22; ++x) {
                static constexpr int shade[22] = {50, 70, 90, 110, 130, 140, 150, 150, 140, 130, 120,
                                                  110, 100, 90, 80, 70, 60, 54, 48, 44, 40, 36};
                img.set(px + x, y, art::scale(rgb(80, 84, 140), shade[x] + (x % 6 == 3 ? -24 : 0)));
            }
        img.fill_rect(px - 4, 16, 30, 10, rgb(60, 62, 110));
        img.fill_rect(px - 4, 16, 30, 2, rgb(170, 140, 70));
        img.fill_rect(px - 2, 26, 26, 3, rgb(34, 34, 66));
    }
    // Glowing runes between the columns.
    const std::vector<std::string_view> runes[] = {
        {"#.#", "###", ".#.", ".#."}, {"##.", "#.#", "##.", "#.."}, {".#.", "###", "#.#", "#.#"}, {"#..", "##.", "#.#", "###"}};
    for (int i = 0; i < 4; ++i) {
        int x = 48 + i * 70, y = 60 + (i % 2) * 34;
        glow(img, x + 4, y + 6, 20, rgb(60, 170, 180), 110);
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 3; ++k)
                if (runes[i][j][k] == '#')
                    img.fill_rect(x + k * 3, y + j * 3, 3, 3, rgb(140, 240, 230));
    }
    // Braziers' light on the floor.
    glow(img, 80, 200, 60, rgb(200, 120, 50), 90);
    glow(img, 240, 200, 60, rgb(200, 120, 50), 90);
    vignette(img, 170);
    return img;
}

}  // namespace

Image draw_background(int room_type)
{
    switch (room_type) {
    case 1: return draw_night(262, 40, 18);
    case 2: return earth_cave();
    case 3: return moss_cave();
    case 4: return crystal_cave();
    case 5: return fire_depths();
    default: return old_temple();
    }
}

}  // namespace pictures
