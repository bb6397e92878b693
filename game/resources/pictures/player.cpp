// SPDX-License-Identifier: GPL-2.0-or-later
// The player's three walking frames, drawn at pixel (128, 32) of the visible sheet.
#include "pictures.h"

namespace pictures {
namespace {

using art::rgb;

const Legend hero = {
    {'k', rgb(50, 34, 44)},    // outline (never black: black is the see-through colour)
    {'R', rgb(214, 60, 40)},   // cap
    {'r', rgb(150, 34, 28)},   // cap brim
    {'s', rgb(240, 190, 150)}, // skin
    {'e', rgb(40, 40, 80)},    // eyes
    {'B', rgb(60, 120, 210)},  // tunic
    {'b', rgb(36, 74, 150)},   // tunic shade
    {'Y', rgb(250, 210, 80)},  // buckle and trim
    {'w', rgb(120, 70, 36)},   // boots
    {'l', rgb(70, 60, 90)},    // trousers
};

const std::vector<std::string_view> frames[3] = {
    {
        "......kkkk......",
        ".....kRRRRk.....",
        "....kRRRRRRk....",
        "...kkrrrrrrkk...",
        "....kssssssk....",
        "....ksesesk.....",
        "....kssssssk....",
        ".....kssssk.....",
        "...kkBBBBBBkk...",
        "..ksBBBBBBBBsk..",
        "..ksbBBBBBBbsk..",
        "...kkYYYYYYkk...",
        "....klllllk.....",
        "....kllkllk.....",
        "...kwwk.kwwk....",
        "...kkkk.kkkk....",
    },
    {
        "......kkkk......",
        ".....kRRRRk.....",
        "....kRRRRRRk....",
        "...kkrrrrrrkk...",
        "....kssssssk....",
        "....ksesesk.....",
        "....kssssssk....",
        ".....kssssk.....",
        "...kkBBBBBBkk...",
        "..ksBBBBBBBBk...",
        "..ksbBBBBBBbsk..",
        "...kkYYYYYYksk..",
        "....klllllkk....",
        "...kllk.kllk....",
        "..kwwk...kwwk...",
        "..kkk.....kkk...",
    },
    {
        "......kkkk......",
        ".....kRRRRk.....",
        "....kRRRRRRk....",
        "...kkrrrrrrkk...",
        "....kssssssk....",
        "....ksesesk.....",
        "....kssssssk....",
        ".....kssssk.....",
        "...kkBBBBBBkk...",
        "...kBBBBBBBBsk..",
        "..ksbBBBBBBbsk..",
        "..kskYYYYYYkk...",
        "....kklllllk....",
        ".....kllkllk....",
        ".....kwwkwwk....",
        ".....kkkkkkk....",
    },
};

}  // namespace

void draw_player(art::Image& visible)
{
    for (int f = 0; f < 3; ++f)
        stamp(visible, 128 + f * tile, 32, frames[f], hero);
}

}  // namespace pictures
