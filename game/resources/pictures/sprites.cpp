// SPDX-License-Identifier: GPL-2.0-or-later
// Beast and shot sprite sheet: eight beasts of four frames each (rows 0-3 and 5-8)
// and the four frames of the player's shot (row 4), on black, the see-through colour.
#include "pictures.h"

#include <cmath>

namespace pictures {
namespace {

using art::rgb;

struct Beast {
    int row;
    Legend legend;
    // Two poses; the four frames are pose A, pose B, pose A raised a pixel, pose B raised a pixel.
    std::vector<std::string_view> a, b;
};

const std::vector<Beast>& beasts()
{
    static const std::vector<Beast> all = {
        {0, {{'k', rgb(60, 24, 70)}, {'p', rgb(120, 50, 150)}, {'P', rgb(176, 96, 210)}, {'R', rgb(255, 60, 50)}, {'w', rgb(240, 240, 240)}},
         {
             "................",
             "................",
             "kk............kk",
             "kPk..........kPk",
             "kPPk..k..k..kPPk",
             "kPpPk.kkkk.kPpPk",
             "kPppPkPPPPkPppPk",
             ".kPppPPRPRPPppk.",
             ".kPpppPPPPPpppk.",
             "..kPppkwkwkppk..",
             "...kpk.kPk.kpk..",
             "....k...k...k...",
             "................",
             "................",
             "................",
             "................",
         },
         {
             "................",
             "................",
             "................",
             "................",
             "................",
             "......k..k......",
             "......kkkk......",
             "..kkkkPPPPkkkk..",
             ".kPPPPPRPRPPPPk.",
             "kPppPpPPPPPpPppk",
             "kPpk.kPwPwPk.kpk",
             "kPk...kPPPk...kk",
             "kk.....kkk......",
             "................",
             "................",
             "................",
         }},
        {1, {{'k', rgb(70, 90, 140)}, {'g', rgb(170, 190, 230)}, {'G', rgb(230, 240, 255)}, {'e', rgb(30, 40, 110)}},
         {
             "................",
             ".....kkkkkk.....",
             "....kGGGGGGk....",
             "...kGGGGGGGGk...",
             "..kGGeeGGeeGGk..",
             "..kGGeeGGeeGGk..",
             "..kGGGGGGGGGGk..",
             "..kGGGGeeGGGGk..",
             "..kGGGGeeGGGgk..",
             "..kGGGGGGGGGgk..",
             "..kGGGGGGGGggk..",
             "..kGgGGGgGGggk..",
             "..kgkgGgkgGgk...",
             "..k.kgk.kgk.k...",
             ".....k...k......",
             "................",
         },
         {
             "................",
             ".....kkkkkk.....",
             "....kGGGGGGk....",
             "...kGGGGGGGGk...",
             "..kGGeeGGeeGGk..",
             "..kGGeeGGeeGGk..",
             ".kkGGGGGGGGGGkk.",
             "kGkGGGeeeeGGGkGk",
             ".kkGGGeeeeGGgkk.",
             "..kGGGGGGGGGgk..",
             "..kGGGGGGGGggk..",
             "..kgGGgGGGgGgk..",
             "...kgkGgkgGkgk..",
             "...k.kgk.kgk.k..",
             "......k...k.....",
             "................",
         }},
        {2, {{'k', rgb(20, 80, 30)}, {'g', rgb(60, 170, 60)}, {'G', rgb(140, 230, 100)}, {'w', rgb(240, 255, 230)}, {'e', rgb(20, 50, 20)}},
         {
             "................",
             "................",
             "................",
             "................",
             "................",
             "......kkkk......",
             "....kkGGGGkk....",
             "...kGGwGGGGGk...",
             "..kGGwGGGGGGgk..",
             "..kGGweGGeGGgk..",
             ".kGGGGeGGeGGggk.",
             ".kGGGGGGGGGGggk.",
             ".kgGGGGGGGGgggk.",
             "kgggGGGGGGggggk.",
             "kkggggggggggggkk",
             ".kkkkkkkkkkkkkk.",
         },
         {
             "................",
             "................",
             "................",
             "................",
             "................",
             "................",
             "................",
             ".....kkkkkk.....",
             "...kkGGGGGGkk...",
             "..kGGwGGGGGGgk..",
             ".kGGwGeGGGeGGgk.",
             ".kGGGGeGGGeGGgk.",
             "kGGGGGGGGGGGgggk",
             "kggGGGGGGGGggggk",
             "kkgggggggggggggk",
             ".kkkkkkkkkkkkkk.",
         }},
        {3, {{'k', rgb(70, 20, 44)}, {'S', rgb(150, 44, 80)}, {'L', rgb(220, 120, 160)}, {'R', rgb(255, 230, 60)},
             {'l', rgb(176, 96, 130)}, {'w', rgb(240, 240, 230)}},
         {
             "................",
             "................",
             ".l............l.",
             "..l...kkkk...l..",
             "...l.kSSSSk.l...",
             "ll..kSLLSSSk..ll",
             "..lkSLSSSSSSkl..",
             "...kSSSSSSSSk...",
             "lllkSSSSSSSSklll",
             "...kkRkSSkRkk...",
             "..lkSSSSSSSSkl..",
             ".l..kSSSSSSk..l.",
             "l..l.kkwwkk.l..l",
             "...l..w..w..l...",
             "..l..........l..",
             "................",
         },
         {
             "................",
             "................",
             "................",
             "l.....kkkk.....l",
             ".l...kSSSSk...l.",
             "..l.kSLLSSSk.l..",
             "lllkSLSSSSSSklll",
             "...kSSSSSSSSk...",
             "..lkSSSSSSSSkl..",
             ".l.kkRkSSkRkk.l.",
             "l..kSSSSSSSSk..l",
             "..l.kSSSSSSk.l..",
             ".l...kkwwkk...l.",
             ".l....w..w....l.",
             "................",
             "................",
         }},
        {5, {{'k', rgb(90, 40, 40)}, {'w', rgb(230, 226, 220)}, {'W', rgb(255, 255, 255)}, {'r', rgb(200, 40, 40)}, {'i', rgb(60, 20, 90)}, {'v', rgb(220, 90, 90)}},
         {
             "................",
             ".....kkkkkk.....",
             "...kkwwwwwwkk...",
             "..kwwWWwwwvwwk..",
             "..kwWWwwwwwwwk..",
             ".kwwwwwrrrwwvwk.",
             ".kwwwwrriirwwwk.",
             ".kwvwwriiirwwwk.",
             ".kwwwwriiirwwwk.",
             ".kwwwwwrrrwwwwk.",
             "..kwwwwwwwwvwk..",
             "..kwwvwwwwwwwk..",
             "...kkwwwwwwkk...",
             ".....kkkkkk.....",
             "......v..v......",
             ".....v....v.....",
         },
         {
             "................",
             ".....kkkkkk.....",
             "...kkwwwwwwkk...",
             "..kwwWWwwwvwwk..",
             "..kwWWwwwwwwwk..",
             ".kwwwwwwwrrrwwk.",
             ".kwwwwwwrriirwk.",
             ".kwvwwwwriiirwk.",
             ".kwwwwwwriiirwk.",
             ".kwwwwwwwrrrwwk.",
             "..kwwwwwwwwvwk..",
             "..kwwvwwwwwwwk..",
             "...kkwwwwwwkk...",
             ".....kkkkkk.....",
             ".....v....v.....",
             "......v..v......",
         }},
        {6, {{'r', rgb(180, 40, 20)}, {'o', rgb(240, 120, 30)}, {'O', rgb(255, 200, 60)}, {'Y', rgb(255, 250, 200)}, {'e', rgb(110, 20, 20)}},
         {
             ".......r........",
             "......ro....r...",
             "..r...roo..ro...",
             "..ro.rooO.roo...",
             "...orooOOroo.r..",
             "..rooOOOOOoo.ro.",
             ".rooOOYYYOOOoo..",
             ".roOOYeYYeYOOor.",
             ".roOOYeYYeYOOor.",
             ".roOOYYYYYYOOor.",
             "..roOOYYYYOOor..",
             "..rooOOOOOOoor..",
             "...rooOOOOoor...",
             "....rrooooor....",
             ".....rrrrrr.....",
             "................",
         },
         {
             "....r...........",
             "....ro.....r....",
             "...roo....ro..r.",
             "...rooO..roo.ro.",
             ".r.roOOrooO.roo.",
             ".ro.rOOOOOOroo..",
             "..rooOYYYOOOoor.",
             ".roOOYeYYeYOOor.",
             ".roOOYeYYeYOOor.",
             ".roOOYYYYYYOOor.",
             "..roOOYYYYOOor..",
             "..rooOOOOOOoor..",
             "...rooOOOOoor...",
             "....rrooooor....",
             ".....rrrrrr.....",
             "................",
         }},
        {7, {{'k', rgb(80, 70, 60)}, {'e', rgb(200, 190, 170)}, {'E', rgb(250, 246, 230)}, {'R', rgb(255, 40, 30)}, {'w', rgb(130, 110, 160)}},
         {
             "................",
             "w....kkkkkk....w",
             "ww..kEEEEEEk..ww",
             "www.kEEEEEEEk.ww",
             "wwwkEEEEEEEEkwww",
             ".wwkEkkEEkkEkww.",
             "..wkERkEEkREkw..",
             "...kEkkEEkkEk...",
             "...kEEEEkEEEk...",
             "....kEEkkkEk....",
             ".....keEeEek....",
             ".....kekekek....",
             "......kkkkk.....",
             "................",
             "................",
             "................",
         },
         {
             "................",
             ".....kkkkkk.....",
             "....kEEEEEEk....",
             "....kEEEEEEEk...",
             "...kEEEEEEEEk...",
             "...kEkkEEkkEk...",
             "..wkERkEEkREkw..",
             ".wwkEkkEEkkEkww.",
             "wwwkEEEEkEEEkwww",
             "ww..kEEkkkEk..ww",
             "w....keEeEek...w",
             ".....kekekek....",
             "......kkkkk.....",
             "................",
             "................",
             "................",
         }},
        {8, {{'k', rgb(40, 110, 130)}, {'c', rgb(80, 200, 210)}, {'C', rgb(180, 250, 250)}, {'p', rgb(240, 120, 200)}, {'P', rgb(255, 200, 240)}},
         {
             "................",
             ".....kkkkkk.....",
             "...kkccCCcckk...",
             "..kcCCCCCCCcck..",
             "..kcCPPCCPPCck..",
             ".kccCCCCCCCCcck.",
             ".kcccccccccccck.",
             ".kkkkkkkkkkkkkk.",
             "..p..p..p..p....",
             "..p..p..p..p....",
             "...p..p..p..p...",
             "...p..p..p..p...",
             "..p..p..p..p....",
             "..p..p..p..p....",
             "...p..p..p..p...",
             "................",
         },
         {
             "................",
             "................",
             "......kkkk......",
             "...kkcCCCCckk...",
             "..kcCCCCCCCCck..",
             ".kcCCPPCCPPCCck.",
             "kccCCCCCCCCCCcck",
             "kkkkkkkkkkkkkkkk",
             "...p..p..p..p...",
             "...p..p..p..p...",
             "..p..p..p..p....",
             "..p..p..p..p....",
             "...p..p..p..p...",
             "...p..p..p..p...",
             "................",
             "................",
         }},
    };
    return all;
}

// A glowing ball with four sparks that turn by 22.5 degrees a frame.
void draw_shot(art::Image& img, int ox, int oy, int frame)
{
    const art::Rgb glow[4] = {rgb(40, 120, 200), rgb(90, 200, 255), rgb(200, 250, 255), rgb(255, 255, 255)};
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            int dx = 2 * x - 15, dy = 2 * y - 15, d2 = dx * dx + dy * dy;
            if (d2 <= 10)
                img.set(ox + x, oy + y, glow[3]);
            else if (d2 <= 26)
                img.set(ox + x, oy + y, glow[2]);
            else if (d2 <= 50)
                img.set(ox + x, oy + y, glow[1]);
        }
    const double base = frame * 3.14159265358979 / 8;
    for (int s = 0; s < 4; ++s) {
        double a = base + s * 3.14159265358979 / 2;
        for (int r = 4; r <= 7; ++r) {
            int x = static_cast<int>(std::lround(7.5 + r * std::cos(a)));
            int y = static_cast<int>(std::lround(7.5 + r * std::sin(a)));
            img.set(ox + x, oy + y, r < 6 ? glow[2] : glow[0]);
        }
    }
}

}  // namespace

art::Image draw_sprites()
{
    art::Image sheet(320, 200);
    for (const Beast& b : beasts())
        for (int f = 0; f < 4; ++f) {
            const auto& pose = f % 2 ? b.b : b.a;
            if (f < 2)
                stamp(sheet, f * tile, b.row * tile, pose, b.legend);
            else  // raised a pixel, losing the drawing's empty top row
                stamp(sheet, f * tile, b.row * tile, {pose.begin() + 1, pose.end()}, b.legend);
        }
    for (int f = 0; f < 4; ++f)
        draw_shot(sheet, f * tile, 4 * tile, f);
    return sheet;
}

}  // namespace pictures
