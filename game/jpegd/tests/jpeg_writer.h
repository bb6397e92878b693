// SPDX-License-Identifier: GPL-2.0-or-later
// Test pictures: JPEG files written with libjpeg's compressor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct test_picture {
  int width;
  int height;
  int components;                // 3 = RGB, 1 = grey
  std::vector<uint8_t> pixels;   // rows top to bottom, components interleaved
};

// Many colours: smooth gradients with a fine pattern, so a quantiser fills its palette.
test_picture colourful_picture(int width, int height);

// Grey levels constant over each 8 x 8 block, so quality 100 decodes them exactly.
test_picture grey_blocks_picture(int width, int height);

std::vector<uint8_t> encode_jpeg(const test_picture &picture, int quality);

void write_file(const std::string &path, const std::vector<uint8_t> &bytes);
