// SPDX-License-Identifier: GPL-2.0-or-later
// Loads the built nirkz.dat headless and checks what the game takes from it: the kind and
// size of every entry, the two named JPEG pictures, and the colours the game relies on.
#include <allegro.h>
#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int expected_kinds[25] = {
    DAT_BITMAP, DAT_DATA, DAT_DATA, DAT_BITMAP, DAT_MIDI, DAT_MIDI, DAT_MIDI, DAT_MIDI, DAT_SAMPLE,
    DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE,
    DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE, DAT_SAMPLE,
};

// A picture decoded the way the game's loader does it: 256 colours, two-pass quantiser.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int palette[256][3] = {};  // 0..63 per component
};

std::vector<unsigned char> read_object(const std::string& name)
{
    std::vector<unsigned char> bytes;
    PACKFILE* f = pack_fopen(name.c_str(), "rb");
    if (!f)
        return bytes;
    unsigned char buf[4096];
    long n;
    while ((n = pack_fread(buf, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    pack_fclose(f);
    return bytes;
}

Decoded decode(const std::vector<unsigned char>& jpeg)
{
    Decoded d;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, 1);
    cinfo.out_color_space = JCS_RGB;
    cinfo.quantize_colors = 1;
    cinfo.desired_number_of_colors = 256;
    jpeg_start_decompress(&cinfo);
    d.width = static_cast<int>(cinfo.output_width);
    d.height = static_cast<int>(cinfo.output_height);
    d.pixels.resize(static_cast<size_t>(d.width) * d.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = d.pixels.data() + static_cast<size_t>(cinfo.output_scanline) * d.width;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    for (int i = 0; i < cinfo.actual_number_of_colors; ++i)
        for (int c = 0; c < 3; ++c)
            d.palette[i][c] = cinfo.colormap[c][i] * 63 / 255;
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return d;
}

class NirkzDat : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        data = load_datafile(NIRKZ_DAT);
    }
    static void TearDownTestSuite()
    {
        if (data)
            unload_datafile(data);
        data = nullptr;
    }
    void SetUp() override { ASSERT_NE(data, nullptr) << "cannot load " << NIRKZ_DAT; }

    static BITMAP* bitmap(int i) { return static_cast<BITMAP*>(data[i].dat); }
    static std::string object_name(const char* name) { return std::string(NIRKZ_DAT) + "#" + name; }

    static DATAFILE* data;
};

DATAFILE* NirkzDat::data = nullptr;

TEST_F(NirkzDat, EveryIndexHasTheKindTheGameTakes)
{
    int count = 0;
    while (data[count].type != DAT_END)
        ++count;
    ASSERT_EQ(count, 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(data[i].type, expected_kinds[i]) << "index " << i;
    for (int i : {0, 3}) {
        EXPECT_EQ(bitmap(i)->w, 320) << "index " << i;
        EXPECT_EQ(bitmap(i)->h, 200) << "index " << i;
        EXPECT_EQ(bitmap_color_depth(bitmap(i)), 8) << "index " << i;
    }
}

TEST_F(NirkzDat, MusicAndSamplesHaveContent)
{
    for (int i = 4; i <= 7; ++i) {
        const MIDI* m = static_cast<const MIDI*>(data[i].dat);
        int tracks = 0;
        for (int t = 0; t < MIDI_TRACKS; ++t)
            tracks += m->track[t].len > 0;
        EXPECT_GT(m->divisions, 0) << "index " << i;
        EXPECT_GE(tracks, 4) << "index " << i;
    }
    for (int i = 8; i <= 24; ++i) {
        const SAMPLE* s = static_cast<const SAMPLE*>(data[i].dat);
        const double seconds = static_cast<double>(s->len) / s->freq;
        EXPECT_EQ(s->stereo, 0) << "index " << i;
        EXPECT_GT(seconds, 0.1) << "index " << i;
        EXPECT_LT(seconds, i == 23 ? 8.0 : 3.5) << "index " << i;
        // Allegro keeps 16-bit samples unsigned: silence is 0x8000.
        const unsigned short* v = static_cast<const unsigned short*>(s->data);
        int loudest = 0;
        for (unsigned long k = 0; k < s->len; ++k)
            loudest = std::max(loudest, std::abs(static_cast<int>(v[k]) - 0x8000));
        EXPECT_GT(loudest, 8000) << "index " << i;
    }
    EXPECT_GT(static_cast<const SAMPLE*>(data[23].dat)->len, 2u * 22050u) << "the looped ambience is too short";
}

TEST_F(NirkzDat, JpegPicturesAreReachedByNameWithTheirSizes)
{
    EXPECT_STREQ(get_datafile_property(&data[1], DAT_NAME), "NK_GR_JPG");
    EXPECT_STREQ(get_datafile_property(&data[2], DAT_NAME), "NK_IN_JPG");
    const struct {
        const char* name;
        int w, h;
    } pictures[] = {{"NK_GR_JPG", 320, 1800}, {"NK_IN_JPG", 320, 400}};
    for (const auto& p : pictures) {
        const std::vector<unsigned char> bytes = read_object(object_name(p.name));
        ASSERT_GT(bytes.size(), 1000u) << p.name;
        const Decoded d = decode(bytes);
        EXPECT_EQ(d.width, p.w) << p.name;
        EXPECT_EQ(d.height, p.h) << p.name;
    }
}

TEST_F(NirkzDat, MaskSheetHoldsTheItemsInTheirValuesAndNowhereElse)
{
    BITMAP* keys = bitmap(3);
    const int item_values[7] = {32, 33, 34, 35, 36, 37, 38};  // tile columns 8 to 14 of row 5
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int p = getpixel(keys, x, y);
            const bool item_tile = y >= 80 && y < 96 && x >= 128 && x < 240;
            if (item_tile)
                ASSERT_TRUE(p == 0 || p == item_values[(x - 128) / 16]) << x << "," << y << " = " << p;
            else
                ASSERT_TRUE(p < 32 || p > 38) << x << "," << y << " = " << p;
        }
    for (int k = 0; k < 7; ++k) {
        int lit = 0;
        for (int y = 80; y < 96; ++y)
            for (int x = 128 + 16 * k; x < 144 + 16 * k; ++x)
                lit += getpixel(keys, x, y) != 0;
        EXPECT_GT(lit, 20) << "item tile " << k;
    }
    int solid = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x)
            solid += getpixel(keys, x, y) != 0;
    EXPECT_GT(solid, 320 * 192 / 3) << "the tile sheet is mostly empty";
}

// Each region is a plate (1) with solid letters (2) on it: no room shows through the words.
TEST_F(NirkzDat, EveryMessageRegionHasSolidLetteringOnItsPlate)
{
    BITMAP* mess = bitmap(0);
    const struct {
        int first, last;
    } regions[] = {{0, 56}, {58, 141}, {144, 166}, {171, 195}};
    for (const auto& r : regions) {
        int plate = 0, letters = 0, holes = 0;
        for (int y = r.first; y <= r.last; ++y)
            for (int x = 1; x < 319; ++x) {
                const int p = getpixel(mess, x, y);
                plate += p == 1;
                letters += p == 2;
                // a see-through pixel with plate on both sides would be a letter cut out
                holes += p == 0 && getpixel(mess, x - 1, y) == 1 && getpixel(mess, x + 1, y) == 1;
            }
        EXPECT_GT(plate, 1000) << "rows " << r.first << "-" << r.last;
        EXPECT_GT(letters, 200) << "rows " << r.first << "-" << r.last;
        EXPECT_EQ(holes, 0) << "rows " << r.first << "-" << r.last;
    }
}

TEST_F(NirkzDat, GraphicsStripSuitsTheGame)
{
    const Decoded d = decode(read_object(object_name("NK_GR_JPG")));
    ASSERT_EQ(d.height, 1800);
    // Index 0 is the see-through colour and the colour of cleared screens: it must be black.
    for (int c = 0; c < 3; ++c)
        EXPECT_LE(d.palette[0][c], 2);
    // The message colour search finds a strong red.
    int message = -1;
    for (int i = 0; i < 256 && message < 0; ++i)
        if (d.palette[i][0] > 40 && d.palette[i][1] <= 19 && d.palette[i][2] <= 19)
            message = i;
    ASSERT_GE(message, 0) << "no colour qualifies for the messages";
    // It is chosen before the item colours are freed: an item index would make the messages
    // pulse with the items, and a partner index would lose its red in the exchange.
    for (int taken : {32, 33, 34, 35, 36, 37, 38, 7, 130, 154, 163, 182, 196, 219})
        EXPECT_NE(message, taken) << "the message colour is an item or partner index";
    // Sprites and the player's frames stand on index 0: a see-through surround, an opaque middle.
    auto at = [&](int x, int y) { return d.pixels[static_cast<size_t>(y) * 320 + x]; };
    auto check_cell = [&](int x, int y, const char* what) {
        int clear = 0, opaque = 0;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                clear += at(x + i, y + j) == 0;
        for (int j = 4; j < 12; ++j)
            for (int i = 4; i < 12; ++i)
                opaque += at(x + i, y + j) != 0;
        EXPECT_GT(clear, 64) << what << " at " << x << "," << y;
        EXPECT_GT(opaque, 24) << what << " at " << x << "," << y;
    };
    for (int f = 0; f < 3; ++f)
        check_cell(128 + 16 * f, 32, "walking frame");
    for (int row : {0, 1, 2, 3, 4, 5, 6, 7, 8})
        for (int f = 0; f < 4; ++f)
            check_cell(16 * f, 200 + 16 * row, "sprite");
}

}  // namespace
