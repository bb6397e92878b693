// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as a JPEG file through load_jpeg_ex with varied options.
#include "jpegd.h"

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string input_path;

struct header_error {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

void header_error_exit(j_common_ptr cinfo) { longjmp(reinterpret_cast<header_error *>(cinfo->err)->jump, 1); }

// Pictures beyond 16 megapixels only measure the allocator, not the loader.
bool picture_small_enough(const uint8_t *data, size_t size) {
  jpeg_decompress_struct cinfo;
  header_error jerr;
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = header_error_exit;
  jerr.pub.emit_message = [](j_common_ptr, int) {};
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, 1);
  bool small = static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height <= (1u << 24);
  jpeg_destroy_decompress(&cinfo);
  return small;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  input_path = "/tmp/load_jpeg_fuzz_" + std::to_string(getpid()) + ".jpg";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1 || !picture_small_enough(data + 1, size - 1)) return 0;
  // The first byte picks the options; the rest is the file.
  const uint8_t pick = data[0];
  JPEG_OPTIONS options = {pick & 1, 1 << ((pick >> 1) & 3), (pick >> 3) & 1, (pick & 0x10) ? 16 : 0,
                          (pick & 0x20) ? 240 : (pick & 0x40) ? 8 : 256};
  if (options.pal_first + options.pal_count > 256) options.pal_count = 256 - options.pal_first;
  {
    std::ofstream out(input_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  PALETTE pal;
  BITMAP *bmp = load_jpeg_ex(input_path.c_str(), pal, &options);
  if (bmp != nullptr) destroy_bitmap(bmp);
  return 0;
}
