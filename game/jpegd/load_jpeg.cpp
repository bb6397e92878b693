// SPDX-License-Identifier: GPL-2.0-or-later
// Decoding a JPEG packfile into an 8-bit bitmap and palette with libjpeg's quantiser.
#include "jpegd.h"

#include <csetjmp>

namespace {

struct jpeg_error_record {
  jpeg_error_mgr pub;
  jmp_buf setjmp_buffer;
};

// Colour pictures are quantised; the reduced range must fit the 256 entries.
bool palette_range_fits(const JPEG_OPTIONS *options) {
  auto first = static_cast<uint32_t>(options->pal_first);
  auto count = static_cast<uint32_t>(options->pal_count);
  return count <= 256 && first <= 255 && first + count <= 256;
}

int component_6bit(JSAMPLE value) { return value * 63 / 255; }

void fill_colour_palette(const jpeg_decompress_struct &cinfo, RGB *pal, const JPEG_OPTIONS *options) {
  for (int i = 0; i < options->pal_count; i++) {
    RGB &entry = pal[options->pal_first + i];
    if (i < cinfo.actual_number_of_colors) {
      entry.r = component_6bit(cinfo.colormap[0][i]);
      entry.g = component_6bit(cinfo.colormap[1][i]);
      entry.b = component_6bit(cinfo.colormap[2][i]);
    } else {
      entry.r = entry.g = entry.b = 0;
    }
  }
}

void fill_grey_palette(RGB *pal) {
  for (int i = 0; i < 256; i++) pal[i].r = pal[i].g = pal[i].b = component_6bit(static_cast<JSAMPLE>(i));
}

void shift_pixels(BITMAP *bmp, int offset) {
  for (int row = 0; row < bmp->h; row++) {
    unsigned char *line = bmp->line[row];
    for (int col = 0; col < bmp->w; col++) line[col] = static_cast<unsigned char>(line[col] + offset);
  }
}

}  // namespace

void my_error_exit(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<jpeg_error_record *>(cinfo->err);
  longjmp(err->setjmp_buffer, 1);
}

BITMAP *load_jpeg_ex(const char *name, RGB *pal, const JPEG_OPTIONS *options) {
  PACKFILE *file = pack_fopen(name, "rb");
  if (file == nullptr) return nullptr;

  jpeg_decompress_struct cinfo;
  jpeg_error_record jerr;
  BITMAP *volatile bmp = nullptr;
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = my_error_exit;
  if (setjmp(jerr.setjmp_buffer)) {
    if (bmp != nullptr) destroy_bitmap(bmp);
    jpeg_destroy_decompress(&cinfo);
    pack_fclose(file);
    return nullptr;
  }

  jpeg_create_decompress(&cinfo);
  jpeg_packfile_src(&cinfo, file);
  jpeg_read_header(&cinfo, 1);

  if (options->grayscale == 1)
    cinfo.out_color_space = JCS_GRAYSCALE;
  else if (cinfo.out_color_space != JCS_GRAYSCALE)
    cinfo.out_color_space = JCS_RGB;

  cinfo.scale_num = 1;
  cinfo.scale_denom = (options->scale == 2 || options->scale == 4 || options->scale == 8) ? options->scale : 1;

  if (options->fast == 1) {
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = 0;
    cinfo.do_block_smoothing = 0;
  }

  const bool colour = cinfo.out_color_space == JCS_RGB;
  if (colour) {
    if (!palette_range_fits(options)) {
      jpeg_destroy_decompress(&cinfo);
      pack_fclose(file);
      return nullptr;
    }
    cinfo.quantize_colors = 1;
    cinfo.desired_number_of_colors = options->pal_count;
  }

  jpeg_start_decompress(&cinfo);

  bmp = create_bitmap(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  if (bmp == nullptr) {
    jpeg_destroy_decompress(&cinfo);
    pack_fclose(file);
    return nullptr;
  }

  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = bmp->line[cinfo.output_scanline];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }

  if (colour) {
    fill_colour_palette(cinfo, pal, options);
    if (options->pal_first != 0) shift_pixels(bmp, options->pal_first);
  } else {
    fill_grey_palette(pal);
  }

  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  pack_fclose(file);
  return bmp;
}

BITMAP *load_jpeg(const char *name, RGB *pal) {
  const JPEG_OPTIONS options = {0, 1, 0, 0, 256};
  return load_jpeg_ex(name, pal, &options);
}
