// SPDX-License-Identifier: GPL-2.0-or-later
// Draws every picture of the resource file and writes them into the output folder:
// the graphics strip and the intro as JPEG, the message and mask sheets as PCX.
#include "art/writers.h"
#include "pictures.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/";
    try {
        pictures::TileSheets sheets;
        pictures::draw_tiles(sheets);
        pictures::draw_player(sheets.visible);
        pictures::draw_items(sheets.mask);

        art::Image strip(320, 1800);
        strip.paste(sheets.visible, 0, 0, 0, 0, 320, 200);
        strip.paste(pictures::draw_sprites(), 0, 0, 0, 200, 320, 200);
        strip.paste(pictures::draw_panel(), 0, 0, 0, 400, 320, 200);
        for (int type = 1; type <= 6; ++type)
            strip.paste(pictures::draw_background(type), 0, 0, 0, 400 + type * 200, 320, 200);

        std::vector<art::Rgb> grey(256);
        for (int i = 0; i < 256; ++i)
            grey[i] = art::rgb(i, i, i);
        art::write_jpeg(out + "nk_gr.jpg", strip, 95);
        art::write_jpeg(out + "nk_in.jpg", pictures::draw_intro(), 92);
        art::write_pcx(out + "nk_mess.pcx", pictures::draw_messages(), grey);
        art::write_pcx(out + "nk_keys.pcx", sheets.mask, grey);
        art::write_ppm(out + "strip.ppm", strip);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
