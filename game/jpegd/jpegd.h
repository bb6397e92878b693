// SPDX-License-Identifier: GPL-2.0-or-later
// JPEG pictures into 8-bit Allegro bitmaps with their palette, read through packfiles
// (a plain file and a "file.dat#OBJECT" data-file object load alike).
#pragma once

#include <cstdio>
#include <cstdint>

#include <jpeglib.h>
#include <allegro.h>

struct JPEG_OPTIONS {
  int32_t grayscale;  // 1 = grey levels; otherwise colour unless the picture is grey
  int32_t scale;      // 2, 4 or 8 shrink by that factor; anything else is full size
  int32_t fast;       // 1 = fast integer IDCT, no fancy upsampling, no block smoothing
  int32_t pal_first;  // first palette entry filled; added to every colour pixel
  int32_t pal_count;  // colours the picture is reduced to
};

// Decodes the packfile `name` into a new bitmap (the caller destroys it) and fills
// `pal`. Returns null on any failure; `pal` may then be partly changed.
BITMAP *load_jpeg_ex(const char *name, RGB *pal, const JPEG_OPTIONS *options);

// load_jpeg_ex with full-size colour decoding into all 256 entries.
BITMAP *load_jpeg(const char *name, RGB *pal);

// libjpeg's fatal-error routine replaced: no message, jump back into load_jpeg_ex.
void my_error_exit(j_common_ptr cinfo);

// Makes `file` the decompressor's data source (created once per decompressor).
void jpeg_packfile_src(j_decompress_ptr cinfo, PACKFILE *file);
