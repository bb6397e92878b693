// SPDX-License-Identifier: GPL-2.0-or-later
// Test tool: reads the text on a 288 x 256 PMD-85 picture (a binary PPM) in the free firmware's
// font, taken from the ROM image, and prints its 32 rows; '~' marks a cell that is no character.
// Usage: pmd_screen_text <picture.ppm> <rom image>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr int font_offset = 0x0C00;  // the font's place in the ROM image (8C00h)

bool read_ppm(const char *path, int &width, int &height, std::vector<unsigned char> &rgb) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  if (!in || magic != "P6" || maximum != 255) return false;
  rgb.resize(static_cast<size_t>(width) * height * 3);
  in.read(reinterpret_cast<char *>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  return static_cast<bool>(in);
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <picture.ppm> <rom image>\n", argv[0]);
    return 2;
  }
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  if (!read_ppm(argv[1], width, height, rgb) || width != 288 || height != 256) {
    std::fprintf(stderr, "%s: %s is not a 288 x 256 binary PPM\n", argv[0], argv[1]);
    return 1;
  }
  std::ifstream rom_file(argv[2], std::ios::binary);
  const std::vector<unsigned char> rom{std::istreambuf_iterator<char>(rom_file), {}};
  if (rom.size() != 13312) {
    std::fprintf(stderr, "%s: %s is not a 13312-byte ROM image\n", argv[0], argv[2]);
    return 1;
  }
  const auto lit = [&](int x, int y) { return rgb[(static_cast<size_t>(y) * width + x) * 3] != 0; };
  for (int row = 0; row < 32; ++row) {
    std::string text;
    for (int column = 0; column < 48; ++column) {
      char found = '~';
      for (int code = 0x20; code < 0x60 && found == '~'; ++code) {
        bool same = true;
        for (int line = 0; line < 7 && same; ++line) {
          const unsigned char glyph = rom[font_offset + 8 * (code - 0x20) + line];
          for (int bit = 0; bit < 6 && same; ++bit)
            same = lit(6 * column + bit, 8 * row + line) == (((glyph >> bit) & 1) != 0);
        }
        if (same) found = static_cast<char>(code);
      }
      text += found;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::printf("%s\n", text.c_str());
  }
  return 0;
}
