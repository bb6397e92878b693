// SPDX-License-Identifier: GPL-2.0-or-later
// libjpeg data source reading an Allegro packfile in 4096-byte blocks.
#include "jpegd.h"

#include <jerror.h>

namespace {

constexpr int input_buffer_size = 4096;

struct packfile_source_mgr {
  jpeg_source_mgr pub;
  PACKFILE *file;
  JOCTET *buffer;
  boolean start_of_file;
};

void init_source(j_decompress_ptr cinfo) {
  auto *src = reinterpret_cast<packfile_source_mgr *>(cinfo->src);
  src->start_of_file = 1;
}

boolean fill_input_buffer(j_decompress_ptr cinfo) {
  auto *src = reinterpret_cast<packfile_source_mgr *>(cinfo->src);
  long nbytes = pack_fread(src->buffer, input_buffer_size, src->file);
  if (nbytes <= 0) {
    if (src->start_of_file) ERREXIT(cinfo, JERR_INPUT_EMPTY);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    // An end-of-image marker lets the library finish the picture it has.
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    nbytes = 2;
  }
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = static_cast<size_t>(nbytes);
  src->start_of_file = 0;
  return 1;
}

void skip_input_data(j_decompress_ptr cinfo, long num_bytes) {
  if (num_bytes <= 0) return;
  jpeg_source_mgr *src = cinfo->src;
  while (num_bytes > static_cast<long>(src->bytes_in_buffer)) {
    num_bytes -= static_cast<long>(src->bytes_in_buffer);
    fill_input_buffer(cinfo);
  }
  src->next_input_byte += num_bytes;
  src->bytes_in_buffer -= static_cast<size_t>(num_bytes);
}

void term_source(j_decompress_ptr) {}

}  // namespace

void jpeg_packfile_src(j_decompress_ptr cinfo, PACKFILE *file) {
  if (cinfo->src == nullptr) {
    auto *src = static_cast<packfile_source_mgr *>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(packfile_source_mgr)));
    src->buffer = static_cast<JOCTET *>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, input_buffer_size));
    cinfo->src = &src->pub;
  }
  auto *src = reinterpret_cast<packfile_source_mgr *>(cinfo->src);
  src->pub.init_source = init_source;
  src->pub.fill_input_buffer = fill_input_buffer;
  src->pub.skip_input_data = skip_input_data;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = term_source;
  src->file = file;
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
}
