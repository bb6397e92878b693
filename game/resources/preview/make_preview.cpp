// SPDX-License-Identifier: GPL-2.0-or-later
// Renders sample screens from a built nirkz.dat the way the game composes them: the strip
// decoded to 256 colours with the reserved item colours freed, each background with a sample
// room, beasts and the status panel, the message screens and the intro pictures.
//   nirkz_preview NIRKZ.DAT OUTPUT_FOLDER   (writes PCX pictures)
#include <allegro.h>
#include <cstdio>
#include <jpeglib.h>

#include "demo_rooms.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string dat_path;

// Decodes a JPEG object of the data file to an 8-bit bitmap, 256 colours, as the game's loader.
BITMAP* decode(const char* object, PALETTE pal)
{
    std::vector<unsigned char> bytes;
    PACKFILE* f = pack_fopen((dat_path + "#" + object).c_str(), "rb");
    if (!f)
        return nullptr;
    unsigned char buf[4096];
    long n;
    while ((n = pack_fread(buf, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    pack_fclose(f);
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, 1);
    cinfo.out_color_space = JCS_RGB;
    cinfo.quantize_colors = 1;
    cinfo.desired_number_of_colors = 256;
    jpeg_start_decompress(&cinfo);
    BITMAP* bmp = create_bitmap(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bmp->line[cinfo.output_scanline];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    for (int i = 0; i < 256; ++i) {
        bool used = i < cinfo.actual_number_of_colors;
        pal[i].r = used ? static_cast<unsigned char>(cinfo.colormap[0][i] * 63 / 255) : 0;
        pal[i].g = used ? static_cast<unsigned char>(cinfo.colormap[1][i] * 63 / 255) : 0;
        pal[i].b = used ? static_cast<unsigned char>(cinfo.colormap[2][i] * 63 / 255) : 0;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return bmp;
}

constexpr int reserved[7][2] = {{32, 7}, {33, 130}, {34, 154}, {35, 163}, {36, 182}, {37, 196}, {38, 219}};

// Moves the reserved colours 32..38 out of the strip, as the game does at start-up.
void free_reserved(BITMAP* strip, PALETTE pal)
{
    auto replace = [&](int from, int to) {
        for (int y = 0; y < 1800; ++y)
            for (int x = 0; x < 320; ++x)
                if (strip->line[y][x] == from)
                    strip->line[y][x] = static_cast<unsigned char>(to);
    };
    for (auto& r : reserved) {
        std::swap(pal[r[0]].r, pal[r[1]].r);
        std::swap(pal[r[0]].g, pal[r[1]].g);
        std::swap(pal[r[0]].b, pal[r[1]].b);
        for (int y = 0; y < 1800; ++y)
            for (int x = 0; x < 320; ++x) {
                unsigned char& p = strip->line[y][x];
                p = p == r[0] ? r[1] : p == r[1] ? r[0] : p;
            }
    }
    int candidate[256];
    for (int i = 0; i < 256; ++i)
        candidate[i] = i;
    for (int l = 32; l <= 38; ++l) {
        candidate[l] = 0;
        bool done = false;
        for (int t = 1; t < 256 && !done; ++t)
            for (int p = 0; p < 256 && !done; ++p) {
                const RGB& c = pal[candidate[p]];
                if (std::abs(c.r - pal[l].r) <= t && std::abs(c.g - pal[l].g) <= t && std::abs(c.b - pal[l].b) <= t) {
                    replace(l, candidate[p]);
                    done = true;
                }
            }
    }
}

void set_item_colours(PALETTE pal, int c)
{
    const int rgb[7][3] = {{0, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 1}};
    for (int i = 0; i < 7; ++i) {
        pal[32 + i].r = static_cast<unsigned char>(rgb[i][0] * c);
        pal[32 + i].g = static_cast<unsigned char>(rgb[i][1] * c);
        pal[32 + i].b = static_cast<unsigned char>(rgb[i][2] * c);
    }
}

struct Sheets {
    BITMAP *strip, *m, *keys, *mess;
    PALETTE pal;
};

// Column of each map character in the room's material row, or a fixed tile.
bool tile_for(char ch, int material_row, int& col, int& row)
{
    const std::string order = "#(=){}_LJ<->|xoBsr12";
    row = material_row;
    if (auto p = order.find(ch); p != std::string::npos) {
        col = static_cast<int>(p);
        if (ch == '1' || ch == '2')
            col = ch == '1' ? 18 : 19;
        return true;
    }
    const struct {
        char ch;
        int col, row;
    } fixed[] = {{'c', 18, 9}, {'b', 19, 9}, {'w', 10, 9}, {'k', 8, 5},  {'l', 9, 5},   {'W', 10, 5},
                 {'K', 11, 5}, {'L', 12, 5}, {'Q', 13, 5}, {'q', 14, 5}, {'A', 0, 10},  {'C', 1, 10},
                 {'D', 2, 10}, {'E', 0, 11}, {'F', 1, 11}, {'G', 2, 11}, {'t', 3, 10},  {'T', 3, 11},
                 {'n', 0, 2},  {'f', 1, 2},  {'p', 2, 2},  {'h', 4, 2},  {'v', 5, 2},   {'H', 11, 2}};
    for (auto& f : fixed)
        if (f.ch == ch) {
            col = f.col;
            row = f.row;
            return true;
        }
    return false;
}

// Draws a sample room into the room layer with the game's tile rule.
void draw_room(const Sheets& s, const preview::DemoRoom& room, BITMAP* vram)
{
    clear_to_color(vram, 0);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 20 && c < static_cast<int>(room.map[r].size()); ++c) {
            int tc, tr;
            if (!tile_for(room.map[r][c], room.material_row, tc, tr))
                continue;
            const int dy = std::min(r * 16, 184);
            for (int i = 0; i < 16; ++i)
                for (int j = 0; j < 16; ++j)
                    if (getpixel(s.keys, tc * 16 + i, tr * 16 + j) != 0)
                        putpixel(vram, c * 16 + i, dy + j, getpixel(s.m, tc * 16 + i, tr * 16 + j));
        }
}

void draw_status(const Sheets& s, BITMAP* frame, int energy, bool keys)
{
    BITMAP* pstav = create_sub_bitmap(s.strip, 0, 400, 320, 200);
    blit(pstav, frame, 0, 0, 0, 200, energy, 40);
    blit(pstav, frame, energy, 40, energy, 200, 320 - energy, 40);
    for (int k = 0; k < 4; ++k) {
        int a = 120 + 20 * k;
        rect(frame, a, 210, a + 17, 227, 15);
        rect(frame, a + 1, 211, a + 16, 226, 8);
        rect(frame, a - 1, 209, a + 18, 228, 8);
    }
    if (keys) {
        masked_blit(s.m, frame, 128, 80, 121, 211, 16, 16);
        masked_blit(s.m, frame, 176, 80, 141, 211, 16, 16);
        masked_blit(s.m, frame, 160, 80, 181, 211, 16, 16);
    }
    destroy_bitmap(pstav);
}

void save(const std::string& path, BITMAP* bmp, PALETTE pal)
{
    if (save_bitmap(path.c_str(), bmp, pal) != 0)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NIRKZ.DAT OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    dat_path = argv[1];
    const std::string out = std::string(argv[2]) + "/";
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* data = load_datafile(argv[1]);
    if (!data) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    Sheets s;
    s.strip = decode("NK_GR_JPG", s.pal);
    s.keys = static_cast<BITMAP*>(data[3].dat);
    s.mess = create_bitmap(320, 200);
    blit(static_cast<BITMAP*>(data[0].dat), s.mess, 0, 0, 0, 0, 320, 200);
    int message = -1;
    for (int i = 0; i < 256 && message < 0; ++i)
        if (s.pal[i].r > 40 && s.pal[i].g <= 19 && s.pal[i].b <= 19)
            message = i;
    std::printf("index 0 = (%d %d %d), message colour %d = (%d %d %d), slot colours 15 = (%d %d %d) 8 = (%d %d %d)\n",
                s.pal[0].r, s.pal[0].g, s.pal[0].b, message, message >= 0 ? s.pal[message].r : -1,
                message >= 0 ? s.pal[message].g : -1, message >= 0 ? s.pal[message].b : -1, s.pal[15].r, s.pal[15].g,
                s.pal[15].b, s.pal[8].r, s.pal[8].g, s.pal[8].b);
    // Plates (1) in the message red, letters (2) in the brightest colour outside 32-38, as the game does.
    int letters = 1;
    for (int i = 1; i < 256; ++i)
        if ((i < 32 || i > 38) && s.pal[i].r + s.pal[i].g + s.pal[i].b > s.pal[letters].r + s.pal[letters].g + s.pal[letters].b)
            letters = i;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (const int p = getpixel(s.mess, x, y); message >= 0 && p != 0)
                putpixel(s.mess, x, y, p == 1 ? message : letters);
    free_reserved(s.strip, s.pal);
    set_item_colours(s.pal, 50);
    s.m = create_bitmap(320, 200);
    blit(s.strip, s.m, 0, 0, 0, 0, 320, 200);
    blit(s.keys, s.m, 128, 80, 128, 80, 112, 16);
    save(out + "strip.pcx", s.strip, s.pal);

    BITMAP* vram = create_bitmap(320, 200);
    BITMAP* frame = create_bitmap(320, 240);
    BITMAP* pbe = create_sub_bitmap(s.strip, 0, 200, 320, 200);
    const int beast_rows[8] = {0, 1, 2, 3, 5, 6, 7, 8};
    for (const auto& room : preview::demo_rooms()) {
        draw_room(s, room, vram);
        masked_blit(s.m, vram, 128 + 16 * (room.type % 3), 32, 150, 168 - (room.type == 6 ? 0 : 0), 16, 16);
        blit(s.strip, frame, 0, 400 + room.type * 200, 0, 0, 320, 200);
        masked_blit(vram, frame, 0, 0, 0, 0, 320, 200);
        for (int b = 0; b < 3; ++b) {
            int kind = beast_rows[(room.type * 3 + b) % 8];
            masked_blit(pbe, frame, 16 * (b % 4), 16 * kind, 40 + b * 90, 40 + (b * 37) % 80, 16, 16);
        }
        masked_blit(pbe, frame, 16 * room.type % 64, 64, 200, 120, 16, 16);
        draw_status(s, frame, 60 + room.type * 40, room.type > 3);
        save(out + "room" + std::to_string(room.type) + ".pcx", frame, s.pal);

        if (room.type == 6) {
            BITMAP* end = create_bitmap(320, 240);
            blit(frame, end, 0, 0, 0, 0, 320, 240);
            masked_blit(s.mess, end, 0, 0, 0, 0, 320, 57);
            masked_blit(s.mess, end, 0, 142, 0, 170, 320, 25);
            save(out + "victory.pcx", end, s.pal);
            blit(frame, end, 0, 0, 0, 0, 320, 240);
            masked_blit(s.mess, end, 0, 58, 0, 0, 320, 86);
            masked_blit(s.mess, end, 0, 171, 0, 112, 320, 25);
            masked_blit(s.mess, end, 0, 142, 0, 170, 320, 25);
            save(out + "failure.pcx", end, s.pal);
            blit(frame, end, 0, 0, 0, 0, 320, 240);
            rectfill(end, 0, 0, 319, 199, 0);
            masked_blit(s.mess, end, 0, 171, 0, 112, 320, 25);
            masked_blit(s.mess, end, 0, 142, 0, 170, 320, 25);
            save(out + "death.pcx", end, s.pal);
            destroy_bitmap(end);
        }
    }
    PALETTE intropal;
    BITMAP* intro = decode("NK_IN_JPG", intropal);
    save(out + "intro.pcx", intro, intropal);
    return 0;
}
