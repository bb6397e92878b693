// Backgrounds of the six room types, from the night surface down to the old temple.
// They stay dark so that walls, the player and the beasts stand out in front of them.
#include "art/noise.h"
#include "pictures.h"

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

// Rough rock lit from above: noise between dark and light, with darker cracks.
void rock_wall(Image& img, Rgb dark, Rgb light, int seed, int cell)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int n = fractal_noise(x, y, cell, 4, seed);
            int up = fractal_noise(x, y - 2, cell, 4, seed);
            int t = n + (n - up) * 3;
            t = t < 0 ? 0 : t > 255 ? 255 : t;
            Rgb c = mix(dark, light, t);
            if (std::abs(n - 128) < 3)
                c = art::scale(dark, 180);
            img.set(x, y, c);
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

Image night_surface()
{
    Image img(W, H);
    art::vertical_gradient(img, 0, 0, W, H, {rgb(6, 8, 30), rgb(18, 22, 60), rgb(50, 40, 86), rgb(96, 60, 92)});
    stars(img, 130, 5);
    // Moon with a soft halo.
    for (int y = 0; y < 90; ++y)
        for (int x = 200; x < 320; ++x) {
            int dx = x - 262, dy = y - 40, d2 = dx * dx + dy * dy;
            if (d2 <= 18 * 18) {
                int shade = fractal_noise(x, y, 6, 2, 9) > 150 ? 200 : 236;
                img.set(x, y, rgb(shade, shade, shade - 30));
            } else if (d2 <= 44 * 44) {
                int t = (44 * 44 - d2) * 70 / (44 * 44 - 18 * 18);
                img.set(x, y, mix(img.at(x, y), rgb(200, 200, 230), t));
            }
        }
    // Far mountains, near hills with a castle, forest at the bottom.
    for (int x = 0; x < W; ++x) {
        int far = ridge(x, 140, 70, 64, 21);
        int nearh = ridge(x, 170, 40, 40, 33);
        for (int y = far; y < H; ++y) {
            Rgb c = mix(rgb(44, 40, 80), rgb(30, 30, 60), (y - far) * 4 > 255 ? 255 : (y - far) * 4);
            if (y - far < 2 && hash(x, 3, 4) > 100)
                c = rgb(90, 90, 130);  // moonlit snow line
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

Image earth_cave()
{
    Image img(W, H);
    rock_wall(img, rgb(22, 14, 10), rgb(86, 62, 44), 101, 32);
    // Strata.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int band = (y + fractal_noise(x, 0, 40, 2, 3) / 12) % 23;
            if (band == 0)
                img.set(x, y, art::scale(img.at(x, y), 170));
            else if (band == 1)
                img.set(x, y, art::scale(img.at(x, y), 300));
        }
    // Old mine props in the gloom.
    const Rgb wood = rgb(44, 28, 18), wood_lit = rgb(70, 46, 28);
    for (int px : {36, 172, 268}) {
        img.fill_rect(px, 40, 6, 160, wood);
        img.fill_rect(px, 40, 2, 160, wood_lit);
        img.fill_rect(px + 40, 40, 6, 160, wood);
        img.fill_rect(px + 40, 40, 2, 160, wood_lit);
        img.fill_rect(px - 4, 34, 54, 7, wood);
        img.fill_rect(px - 4, 34, 54, 2, wood_lit);
    }
    // A lantern glow.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int dx = x - 195, dy = y - 52, d2 = dx * dx + dy * dy;
            if (d2 < 60 * 60)
                img.set(x, y, mix(img.at(x, y), rgb(200, 140, 60), (60 * 60 - d2) * 90 / (60 * 60)));
        }
    img.fill_rect(192, 46, 7, 9, rgb(250, 210, 110));
    img.fill_rect(194, 42, 3, 4, rgb(60, 40, 20));
    vignette(img, 200);
    return img;
}

Image moss_cave()
{
    Image img(W, H);
    rock_wall(img, rgb(8, 20, 18), rgb(40, 78, 62), 202, 40);
    // Waterfall with a pool.
    for (int y = 0; y < H; ++y)
        for (int x = 236; x < 262; ++x) {
            int edge = std::min(x - 236, 261 - x);
            int streak = hash(x, (y + x * 7) / 6, 5) % 90;
            Rgb c = mix(rgb(40, 90, 100), rgb(150, 210, 220), streak + 60);
            img.set(x, y, mix(img.at(x, y), c, edge < 3 ? 100 : 180));
        }
    for (int y = 176; y < H; ++y)
        for (int x = 180; x < 320; ++x)
            img.set(x, y, mix(img.at(x, y), rgb(30, 90, 100), 140 + (hash(x / 4, y, 8) % 2) * 40));
    // Hanging roots.
    for (int i = 0; i < 22; ++i) {
        int x = hash(i, 0, 12) * W / 256, len = 20 + hash(i, 1, 12) % 60;
        for (int y = 0; y < len; ++y) {
            int sway = (y * (hash(i, 2, 12) % 3 - 1)) / 12;
            img.set(x + sway, y, rgb(24, 40, 22));
            img.set(x + sway + 1, y, rgb(40, 64, 30));
        }
    }
    // Glowing fungi.
    for (int i = 0; i < 40; ++i) {
        int x = hash(i, 3, 13) * W / 256, y = 60 + hash(i, 4, 13) * 140 / 256;
        img.set(x, y, rgb(170, 255, 140));
        img.set(x + 1, y, rgb(90, 180, 90));
        img.set(x, y + 1, rgb(60, 120, 60));
    }
    // Mist near the floor.
    for (int y = 120; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int m = fractal_noise(x, y, 32, 3, 99) * (y - 120) / 80;
            img.set(x, y, mix(img.at(x, y), rgb(90, 140, 120), m / 3));
        }
    vignette(img, 180);
    return img;
}

Image crystal_cave()
{
    Image img(W, H);
    rock_wall(img, rgb(6, 10, 34), rgb(34, 50, 100), 303, 36);
    // Large crystals: tall hexagonal prisms rising from the floor and hanging from the roof.
    for (int i = 0; i < 14; ++i) {
        int cx = hash(i, 0, 31) * W / 256, w = 6 + hash(i, 1, 31) % 10, hgt = 40 + hash(i, 2, 31) % 90;
        bool hang = i % 3 == 0;
        for (int y = 0; y < hgt; ++y) {
            int half = y < w ? y : w;  // pointed tip
            for (int dx = -half; dx <= half; ++dx) {
                int yy = hang ? y : H - 1 - y;
                int t = dx < 0 ? 110 : dx == 0 ? 220 : 60;
                Rgb c = mix(rgb(30, 60, 130), rgb(140, 200, 255), t);
                img.set(cx + dx, yy, mix(img.at(cx + dx, yy), c, 150));
            }
        }
    }
    // Sparkles.
    for (int i = 0; i < 60; ++i) {
        int x = hash(i, 5, 32) * W / 256, y = hash(i, 6, 32) * H / 256;
        img.set(x, y, rgb(230, 250, 255));
        if (i % 4 == 0) {
            img.set(x - 1, y, rgb(120, 170, 230));
            img.set(x + 1, y, rgb(120, 170, 230));
            img.set(x, y - 1, rgb(120, 170, 230));
            img.set(x, y + 1, rgb(120, 170, 230));
        }
    }
    vignette(img, 160);
    return img;
}

Image fire_depths()
{
    Image img(W, H);
    rock_wall(img, rgb(18, 6, 6), rgb(70, 30, 22), 404, 28);
    // Heat glow rising from a lava lake.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int t = y * y / 180;
            img.set(x, y, mix(img.at(x, y), rgb(220, 70, 10), t > 150 ? 150 : t));
        }
    for (int x = 0; x < W; ++x) {
        int surface = 182 + static_cast<int>(3 * std::sin(x / 9.0)) + fractal_noise(x, 0, 16, 2, 5) / 64;
        for (int y = surface; y < H; ++y) {
            int n = fractal_noise(x, y * 3, 12, 3, 77);
            img.set(x, y, n > 150 ? rgb(255, 220, 90) : n > 100 ? rgb(250, 140, 30) : rgb(200, 60, 10));
        }
        img.set(x, surface - 1, rgb(255, 200, 80));
    }
    // Rising embers.
    for (int i = 0; i < 70; ++i) {
        int x = hash(i, 7, 41) * W / 256, y = hash(i, 8, 41) * 180 / 256;
        img.set(x, y, i % 3 ? rgb(255, 170, 40) : rgb(255, 240, 150));
    }
    vignette(img, 150);
    return img;
}

Image old_temple()
{
    Image img(W, H);
    art::vertical_gradient(img, 0, 0, W, H, {rgb(14, 8, 24), rgb(30, 18, 46), rgb(22, 12, 34)});
    // Back wall of carved blocks.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int row = y / 20, bx = (x + (row % 2) * 20) % 40, by = y % 20;
            Rgb c = img.at(x, y);
            if (by == 0 || bx == 0)
                c = art::scale(c, 160);
            else if (by == 19 || bx == 39)
                c = art::scale(c, 70);
            img.set(x, y, c);
        }
    // Colonnade.
    for (int px = 10; px < W; px += 70) {
        for (int y = 24; y < H; ++y)
            for (int x = 0; x < 22; ++x) {
                static constexpr int shade[22] = {60, 80, 100, 120, 140, 150, 160, 160, 150, 140, 130, 120,
                                                  110, 100, 90, 80, 70, 60, 50, 44, 40, 36};
                Rgb c = art::scale(rgb(120, 96, 150), shade[x] + (x % 5 == 2 ? -30 : 0));
                img.set(px + x, y, c);
            }
        img.fill_rect(px - 4, 16, 30, 8, rgb(104, 80, 128));
        img.fill_rect(px - 4, 16, 30, 2, rgb(200, 160, 70));
        img.fill_rect(px - 2, 24, 26, 3, rgb(60, 44, 80));
    }
    // Glowing runes between the columns.
    const std::vector<std::string_view> runes[] = {
        {"#.#", "###", ".#.", ".#."}, {"##.", "#.#", "##.", "#.."}, {".#.", "###", "#.#", "#.#"}, {"#..", "##.", "#.#", "###"}};
    for (int i = 0; i < 4; ++i) {
        int x = 48 + i * 70, y = 70 + (i % 2) * 30;
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 3; ++k)
                if (runes[i][j][k] == '#')
                    img.fill_rect(x + k * 3, y + j * 3, 3, 3, rgb(120, 230, 220));
        for (int yy = y - 8; yy < y + 20; ++yy)
            for (int xx = x - 8; xx < x + 17; ++xx)
                if (!(img.at(xx, yy) == rgb(120, 230, 220)))
                    img.set(xx, yy, mix(img.at(xx, yy), rgb(60, 140, 150), 40));
    }
    vignette(img, 170);
    return img;
}

}  // namespace

Image draw_background(int room_type)
{
    switch (room_type) {
    case 1: return night_surface();
    case 2: return earth_cave();
    case 3: return moss_cave();
    case 4: return crystal_cave();
    case 5: return fire_depths();
    default: return old_temple();
    }
}

}  // namespace pictures
