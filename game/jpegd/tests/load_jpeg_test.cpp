// SPDX-License-Identifier: GPL-2.0-or-later
// The JPEG loader on pictures the tests write: palettes, options, data-file objects, bad input.
#include "jpeg_writer.h"
#include "jpegd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

struct bitmap_deleter {
  void operator()(BITMAP *b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

constexpr int sentinel = 99;

class LoadJpeg : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
    set_color_depth(8);
  }

  void SetUp() override {
    dir = fs::temp_directory_path() / ("load_jpeg_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (RGB &e : pal) e = RGB{sentinel, sentinel, sentinel, 7};
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string write_jpeg(const std::string &name, const test_picture &picture, int quality = 90) {
    std::string path = (dir / name).string();
    write_file(path, encode_jpeg(picture, quality));
    return path;
  }

  bitmap_ptr load(const std::string &path, JPEG_OPTIONS options) {
    return bitmap_ptr(load_jpeg_ex(path.c_str(), pal, &options));
  }

  bool entry_untouched(int i) const {
    return pal[i].r == sentinel && pal[i].g == sentinel && pal[i].b == sentinel && pal[i].filler == 7;
  }

  fs::path dir;
  PALETTE pal;
};

TEST_F(LoadJpeg, ColourStripFillsAll256EntriesWithSixBitComponents) {
  std::string path = write_jpeg("strip.jpg", colourful_picture(320, 1800));
  bitmap_ptr bmp(load_jpeg(path.c_str(), pal));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->w, 320);
  EXPECT_EQ(bmp->h, 1800);
  EXPECT_EQ(bitmap_color_depth(bmp.get()), 8);
  std::set<int> colours;
  for (int i = 0; i < 256; i++) {
    EXPECT_LE(pal[i].r, 63);
    EXPECT_LE(pal[i].g, 63);
    EXPECT_LE(pal[i].b, 63);
    EXPECT_EQ(pal[i].filler, 7) << "the fourth byte of entry " << i << " was written";
    colours.insert(pal[i].r << 12 | pal[i].g << 6 | pal[i].b);
  }
  EXPECT_GT(colours.size(), 200u) << "the quantiser's colours did not reach the palette";
}

TEST_F(LoadJpeg, GreyPictureGivesGreyLevelsAndGreyPalette) {
  test_picture picture = grey_blocks_picture(64, 48);
  std::string path = write_jpeg("grey.jpg", picture, 100);
  bitmap_ptr bmp(load_jpeg(path.c_str(), pal));
  ASSERT_TRUE(bmp);
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++)
      ASSERT_NEAR(getpixel(bmp.get(), x, y), picture.pixels[y * picture.width + x], 1) << x << "," << y;
  EXPECT_EQ(pal[4].r + pal[4].g + pal[4].b, 0);
  EXPECT_EQ(pal[5].r, 1);
  EXPECT_EQ(pal[5].g, 1);
  EXPECT_EQ(pal[5].b, 1);
  EXPECT_EQ(pal[255].r, 63);
  EXPECT_EQ(pal[255].b, 63);
  for (int i = 0; i < 256; i++) EXPECT_EQ(pal[i].r, i * 63 / 255);
}

TEST_F(LoadJpeg, GreyRequestedOnColourPictureGivesGreyPaletteWhateverTheRange) {
  std::string path = write_jpeg("colour.jpg", colourful_picture(64, 64));
  bitmap_ptr bmp = load(path, {1, 1, 1, 200, 100});
  ASSERT_TRUE(bmp);
  for (int i = 0; i < 256; i++) EXPECT_EQ(pal[i].g, i * 63 / 255);
}

TEST_F(LoadJpeg, PaletteRangeFrom16FillsOnlyItsEntriesAndShiftsPixels) {
  std::string path = write_jpeg("colour.jpg", colourful_picture(320, 200));
  bitmap_ptr bmp = load(path, {0, 1, 0, 16, 240});
  ASSERT_TRUE(bmp);
  for (int i = 0; i < 16; i++) EXPECT_TRUE(entry_untouched(i)) << i;
  for (int i = 16; i < 256; i++) EXPECT_LE(pal[i].r, 63) << i;
  int lowest = 255;
  for (int y = 0; y < bmp->h; y++)
    for (int x = 0; x < bmp->w; x++) lowest = std::min(lowest, getpixel(bmp.get(), x, y));
  EXPECT_GE(lowest, 16);
}

TEST_F(LoadJpeg, PaletteRangesBeyond256AreRefusedBeforeDecoding) {
  std::string path = write_jpeg("colour.jpg", colourful_picture(32, 32));
  const int ranges[][2] = {{200, 100}, {0, 257}, {256, 0}, {-1, 10}, {10, -1}};
  for (const auto &range : ranges) {
    EXPECT_FALSE(load(path, {0, 1, 0, range[0], range[1]})) << range[0] << "+" << range[1];
    for (int i = 0; i < 256; i++) ASSERT_TRUE(entry_untouched(i));
  }
}

// The two-pass quantiser works with 8 to 256 colours; fewer is the library's fatal error.
TEST_F(LoadJpeg, QuantiserColourCountBelow8GivesNull) {
  std::string path = write_jpeg("colour.jpg", colourful_picture(32, 32));
  const struct {
    int first, count;
    bool loads;
  } cases[] = {{0, 0, false}, {0, 1, false}, {248, 7, false}, {248, 8, true}, {0, 8, true}};
  for (const auto &c : cases) {
    bitmap_ptr bmp = load(path, {0, 1, 0, c.first, c.count});
    EXPECT_EQ(static_cast<bool>(bmp), c.loads) << c.first << "+" << c.count;
    if (!c.loads) {
      for (int i = 0; i < 256; i++) ASSERT_TRUE(entry_untouched(i)) << c.first << "+" << c.count;
    }
  }
}

TEST_F(LoadJpeg, FewColoursLeaveTheRestOfTheRangeBlack) {
  test_picture picture{32, 32, 3, std::vector<uint8_t>(32 * 32 * 3, 0)};
  for (size_t i = 0; i < picture.pixels.size(); i += 3) picture.pixels[i] = (i / 3) % 32 < 16 ? 255 : 0;
  std::string path = write_jpeg("two.jpg", picture, 100);
  bitmap_ptr bmp = load(path, {0, 1, 0, 0, 256});
  ASSERT_TRUE(bmp);
  EXPECT_EQ(pal[255].r + pal[255].g + pal[255].b, 0);
  EXPECT_EQ(pal[255].filler, 7);
}

TEST_F(LoadJpeg, ScaleShrinksOnlyBy2Or4Or8) {
  std::string path = write_jpeg("colour.jpg", colourful_picture(320, 200));
  const int cases[][3] = {{2, 160, 100}, {4, 80, 50}, {8, 40, 25}, {3, 320, 200}, {1, 320, 200}, {0, 320, 200}};
  for (const auto &c : cases) {
    bitmap_ptr bmp = load(path, {0, c[0], 1, 0, 256});
    ASSERT_TRUE(bmp) << "scale " << c[0];
    EXPECT_EQ(bmp->w, c[1]) << "scale " << c[0];
    EXPECT_EQ(bmp->h, c[2]) << "scale " << c[0];
  }
}

TEST_F(LoadJpeg, DataFileObjectLoadsLikeThePlainFile) {
  std::string jpg = write_jpeg("nk_gr.jpg", colourful_picture(64, 40));
  std::string dat = (dir / "pics.dat").string();
  std::string command = std::string(DAT_TOOL) + " -n0 -c1 -s1 -a -t DATA " + dat + " " + jpg + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  PALETTE from_file;
  bitmap_ptr plain(load_jpeg(jpg.c_str(), from_file));
  bitmap_ptr object(load_jpeg((dat + "#NK_GR_JPG").c_str(), pal));
  ASSERT_TRUE(plain);
  ASSERT_TRUE(object);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 64; x++) ASSERT_EQ(getpixel(plain.get(), x, y), getpixel(object.get(), x, y));
  for (int i = 0; i < 256; i++) ASSERT_EQ(from_file[i].r, pal[i].r);

  EXPECT_FALSE(bitmap_ptr(load_jpeg((dat + "#NK_IN_JPG").c_str(), pal)));
}

// The library skips unknown APPn segments through the source's skip routine; segments
// longer than the 4096-byte input block make it refill the block on the way.
TEST_F(LoadJpeg, MarkerSegmentsAreSkippedAcrossInputBlocks) {
  const std::vector<uint8_t> plain = encode_jpeg(colourful_picture(64, 40), 90);
  std::vector<uint8_t> with_markers(plain.begin(), plain.begin() + 2);
  for (int length : {10000, 3, 4094, 5000}) {
    with_markers.insert(with_markers.end(), {0xFF, 0xE2, static_cast<uint8_t>(length >> 8),
                                             static_cast<uint8_t>(length & 0xFF)});
    for (int i = 0; i < length - 2; i++) with_markers.push_back(static_cast<uint8_t>(i * 7));
  }
  with_markers.insert(with_markers.end(), plain.begin() + 2, plain.end());
  write_file((dir / "plain.jpg").string(), plain);
  write_file((dir / "markers.jpg").string(), with_markers);

  PALETTE plain_pal;
  bitmap_ptr expected(load_jpeg((dir / "plain.jpg").c_str(), plain_pal));
  bitmap_ptr bmp(load_jpeg((dir / "markers.jpg").c_str(), pal));
  ASSERT_TRUE(expected);
  ASSERT_TRUE(bmp);
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 64; x++) ASSERT_EQ(getpixel(bmp.get(), x, y), getpixel(expected.get(), x, y)) << x << "," << y;
}

TEST_F(LoadJpeg, MissingAndEmptyFilesGiveNull) {
  EXPECT_FALSE(bitmap_ptr(load_jpeg((dir / "absent.jpg").c_str(), pal)));
  write_file((dir / "empty.jpg").string(), {});
  EXPECT_FALSE(bitmap_ptr(load_jpeg((dir / "empty.jpg").c_str(), pal)));
  for (int i = 0; i < 256; i++) ASSERT_TRUE(entry_untouched(i));
}

TEST_F(LoadJpeg, TruncatedFileStillGivesTheWholeBitmap) {
  std::vector<uint8_t> bytes = encode_jpeg(colourful_picture(320, 200), 90);
  bytes.resize(bytes.size() / 2);
  write_file((dir / "half.jpg").string(), bytes);
  bitmap_ptr bmp(load_jpeg((dir / "half.jpg").c_str(), pal));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->w, 320);
  EXPECT_EQ(bmp->h, 200);
}

TEST_F(LoadJpeg, CorruptFilesGiveNull) {
  std::vector<uint8_t> good = encode_jpeg(colourful_picture(64, 64), 90);
  std::vector<uint8_t> no_jpeg = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
  std::vector<uint8_t> only_soi = {0xFF, 0xD8};
  std::vector<uint8_t> bad_marker = {0xFF, 0xD8, 0xFF, 0x01, 0x00, 0x04, 0x00, 0x00};
  std::vector<uint8_t> zero_width = good;
  for (size_t i = 0; i + 8 < zero_width.size(); i++)
    if (zero_width[i] == 0xFF && zero_width[i + 1] == 0xC0) {
      zero_width[i + 7] = 0;  // SOF0: length(2) precision(1) height(2) width(2)
      zero_width[i + 8] = 0;
      break;
    }
  const std::vector<uint8_t> *cases[] = {&no_jpeg, &only_soi, &bad_marker, &zero_width};
  int n = 0;
  for (const auto *bytes : cases) {
    std::string path = (dir / ("corrupt" + std::to_string(n++) + ".jpg")).string();
    write_file(path, *bytes);
    EXPECT_FALSE(bitmap_ptr(load_jpeg(path.c_str(), pal))) << path;
  }
}

}  // namespace
