// SPDX-License-Identifier: GPL-2.0-or-later
// The tile sheets: one material per row, ornaments, the player's frames and the items.
#include "large_ornaments.h"
#include "material_tiles.h"
#include "ornaments.h"
#include "pictures.h"

namespace pictures {
namespace {

using art::rgb;

struct MaterialRow {
    int row;
    Material material;
};

// Rows 2 and 5 hold the player's frames and the items; 10 and 11 are left to ornaments.
const MaterialRow materials[] = {
    // Open land: earth under grass.
    {0, {{rgb(56, 36, 26), rgb(96, 62, 38), rgb(124, 84, 50), rgb(150, 106, 64), rgb(184, 140, 90)},
         {rgb(30, 92, 34), rgb(62, 150, 44), rgb(140, 212, 76)}, Texture::earth, Top::grass, Bottom::vines, 11}},
    // Castle walls: grey brick with cap stones.
    {1, {{rgb(46, 46, 60), rgb(80, 80, 96), rgb(108, 108, 124), rgb(138, 138, 152), rgb(178, 178, 190)},
         {rgb(90, 90, 104), rgb(150, 150, 162), rgb(190, 190, 200)}, Texture::bricks, Top::cap, Bottom::plain, 23}},
    // Upper caves: brown rock with stalactites.
    {3, {{rgb(50, 36, 30), rgb(88, 66, 50), rgb(118, 90, 66), rgb(148, 116, 86), rgb(184, 150, 112)},
         {rgb(88, 66, 50), rgb(148, 116, 86), rgb(184, 150, 112)}, Texture::rock, Top::plain, Bottom::stalactites, 37}},
    // Green caves: damp stone under moss, roots below.
    {4, {{rgb(34, 46, 40), rgb(60, 78, 64), rgb(82, 102, 84), rgb(106, 128, 106), rgb(140, 162, 134)},
         {rgb(34, 86, 32), rgb(72, 144, 50), rgb(144, 206, 84)}, Texture::rock, Top::moss, Bottom::vines, 41}},
    // Crystal caves: ice blocks under snow, icicles below.
    {6, {{rgb(34, 56, 100), rgb(70, 112, 172), rgb(108, 160, 212), rgb(150, 200, 236), rgb(222, 246, 255)},
         {rgb(168, 200, 232), rgb(216, 234, 250), rgb(250, 252, 255)}, Texture::ice, Top::snow, Bottom::icicles, 53}},
    // Fire depths: basalt with glowing seams.
    {7, {{rgb(40, 32, 34), rgb(64, 54, 56), rgb(88, 76, 76), rgb(116, 102, 100), rgb(255, 142, 34)},
         {rgb(170, 44, 14), rgb(234, 96, 22), rgb(255, 204, 70)}, Texture::basalt, Top::embers, Bottom::drips, 67}},
    // Temple: carved sandstone with jade trim.
    {8, {{rgb(72, 48, 32), rgb(128, 92, 58), rgb(168, 128, 80), rgb(202, 164, 106), rgb(236, 208, 150)},
         {rgb(18, 84, 84), rgb(40, 156, 146), rgb(130, 232, 212)}, Texture::carved, Top::gold, Bottom::fringe, 71}},
    // Timber: planks for bridges and scaffolds.
    {9, {{rgb(56, 34, 20), rgb(100, 64, 34), rgb(134, 90, 50), rgb(164, 116, 68), rgb(202, 158, 102)},
         {rgb(100, 64, 34), rgb(164, 116, 68), rgb(202, 158, 102)}, Texture::planks, Top::plain, Bottom::plain, 83}},
};

}  // namespace

void draw_tiles(TileSheets& sheets)
{
    for (const MaterialRow& m : materials)
        draw_material_row(sheets, m.row, m.material);
    draw_ornaments(sheets);
    draw_large_ornaments(sheets);
}

}  // namespace pictures
