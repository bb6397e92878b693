// SPDX-License-Identifier: GPL-2.0-or-later
// PCX, JPEG and PPM output of the resource generators.
#include "writers.h"

#include <cstdio>
#include <stdexcept>
#include <jpeglib.h>

namespace art {
namespace {

struct File {
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb"))
    {
        if (!f)
            throw std::runtime_error("cannot write " + path);
    }
    ~File() { std::fclose(f); }
    void bytes(const void* p, size_t n)
    {
        if (std::fwrite(p, 1, n, f) != n)
            throw std::runtime_error("write failed");
    }
    void byte(int b)
    {
        unsigned char c = static_cast<unsigned char>(b);
        bytes(&c, 1);
    }
    void word(int w)
    {
        byte(w & 255);
        byte(w >> 8);
    }
    FILE* f;
};

}  // namespace

void write_pcx(const std::string& path, const IndexImage& img, const std::vector<Rgb>& palette)
{
    File out(path);
    const int w = img.width(), h = img.height();
    const int line = w + (w & 1);
    out.byte(10);  // maker
    out.byte(5);   // version
    out.byte(1);   // run-length encoding
    out.byte(8);   // bits per pixel
    out.word(0);
    out.word(0);
    out.word(w - 1);
    out.word(h - 1);
    out.word(72);
    out.word(72);
    for (int i = 0; i < 48; ++i)
        out.byte(0);
    out.byte(0);
    out.byte(1);  // planes
    out.word(line);
    out.word(1);  // colour palette
    for (int i = 0; i < 58; ++i)
        out.byte(0);
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < line) {
            int v = x < w ? img.at(x, y) : 0;
            int run = 1;
            while (x + run < line && run < 63 && (x + run < w ? img.at(x + run, y) : 0) == v)
                ++run;
            if (run > 1 || v >= 0xC0)
                out.byte(0xC0 | run);
            out.byte(v);
            x += run;
        }
    }
    out.byte(12);
    for (int i = 0; i < 256; ++i) {
        Rgb c = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{};
        out.byte(c.r);
        out.byte(c.g);
        out.byte(c.b);
    }
}

void write_jpeg(const std::string& path, const Image& img, int quality)
{
    File out(path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out.f);
    cinfo.image_width = static_cast<JDIMENSION>(img.width());
    cinfo.image_height = static_cast<JDIMENSION>(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = TRUE;
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(img.width()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < img.width(); ++x) {
            Rgb p = img.at(x, y);
            row[x * 3] = p.r;
            row[x * 3 + 1] = p.g;
            row[x * 3 + 2] = p.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

void write_ppm(const std::string& path, const Image& img)
{
    File out(path);
    std::fprintf(out.f, "P6\n%d %d\n255\n", img.width(), img.height());
    for (Rgb p : img.pixels()) {
        out.byte(p.r);
        out.byte(p.g);
        out.byte(p.b);
    }
}

}  // namespace art
