// SPDX-License-Identifier: GPL-2.0-or-later
// Test tool: tells whether a text appears on a 320 x 200 screenshot of zxrun, drawn in the
// ROM's own character set on the character grid. Usage: screen_text <shot.ppm> <rom> <text>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const uint8_t *p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
    return p[0] << 16 | p[1] << 8 | p[2];
  }
};

bool read_ppm(const char *path, Picture &picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> picture.width >> picture.height >> maxval;
  in.get();
  if (magic != "P6" || maxval != 255) return false;
  picture.rgb.resize(3 * static_cast<size_t>(picture.width) * picture.height);
  in.read(reinterpret_cast<char *>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(in);
}

// The character set lies 256 bytes above the address the ROM's start-up code stores in
// CHARS (0x5C36): LD HL,nn; LD (0x5C36),HL.
long font_offset(const std::vector<uint8_t> &rom) {
  for (size_t i = 0; i + 6 <= rom.size(); ++i)
    if (rom[i] == 0x21 && rom[i + 3] == 0x22 && rom[i + 4] == 0x36 && rom[i + 5] == 0x5C)
      return (rom[i + 1] | rom[i + 2] << 8) + 256;
  return -1;
}

// Whether character `glyph` is drawn in cell (row, column): its set bits in one colour,
// its clear bits in another.
bool glyph_at(const Picture &p, const uint8_t *glyph, int row, int column) {
  int ink = -1, paper = -1;
  for (int line = 0; line < 8; ++line)
    for (int bit = 0; bit < 8; ++bit) {
      const int colour = static_cast<int>(p.at(32 + column * 8 + bit, 4 + row * 8 + line));
      int &expected = (glyph[line] & (0x80 >> bit)) ? ink : paper;
      if (expected < 0) expected = colour;
      if (expected != colour) return false;
    }
  return ink < 0 || paper < 0 || ink != paper;
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: screen_text <shot.ppm> <rom> <text>\n");
    return 2;
  }
  Picture picture;
  if (!read_ppm(argv[1], picture) || picture.width != 320 || picture.height != 200) {
    std::fprintf(stderr, "screen_text: %s is not a 320 x 200 binary PPM\n", argv[1]);
    return 2;
  }
  std::ifstream rom_file(argv[2], std::ios::binary);
  const std::vector<uint8_t> rom{std::istreambuf_iterator<char>(rom_file), {}};
  const long font = font_offset(rom);
  if (font < 0 || font + 96 * 8 > static_cast<long>(rom.size())) {
    std::fprintf(stderr, "screen_text: no character set found in %s\n", argv[2]);
    return 2;
  }
  const std::string text = argv[3];
  for (int row = 0; row < 24; ++row)
    for (int first = 0; first + static_cast<int>(text.size()) <= 32; ++first) {
      bool all = true;
      for (size_t i = 0; all && i < text.size(); ++i)
        all = glyph_at(picture, &rom[font + (text[i] - 32) * 8], row, first + static_cast<int>(i));
      if (all) {
        std::printf("\"%s\" at row %d, column %d\n", text.c_str(), row, first);
        return 0;
      }
    }
  std::printf("\"%s\" not on the screen\n", text.c_str());
  return 1;
}
