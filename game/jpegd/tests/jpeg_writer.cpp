// SPDX-License-Identifier: GPL-2.0-or-later
// Test pictures: JPEG files written with libjpeg's compressor.
#include "jpeg_writer.h"

#include <cstdio>
#include <fstream>

#include <jpeglib.h>

test_picture colourful_picture(int width, int height) {
  test_picture p{width, height, 3, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      uint8_t *px = &p.pixels[(static_cast<size_t>(y) * width + x) * 3];
      px[0] = static_cast<uint8_t>(x * 255 / (width - 1));
      px[1] = static_cast<uint8_t>((y * 7) % 256);
      px[2] = static_cast<uint8_t>(((x / 4) * 37 + (y / 4) * 91) % 256);
    }
  return p;
}

test_picture grey_blocks_picture(int width, int height) {
  test_picture p{width, height, 1, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      p.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(((x / 8) * 29 + (y / 8) * 53) % 256);
  return p;
}

std::vector<uint8_t> encode_jpeg(const test_picture &picture, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  cinfo.input_components = picture.components;
  cinfo.in_color_space = picture.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, 1);
  jpeg_start_compress(&cinfo, 1);
  const size_t stride = static_cast<size_t>(picture.width) * picture.components;
  while (cinfo.next_scanline < cinfo.image_height) {
    auto row = const_cast<JSAMPROW>(&picture.pixels[cinfo.next_scanline * stride]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return bytes;
}

void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
