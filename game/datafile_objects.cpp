// SPDX-License-Identifier: GPL-2.0-or-later
// Heads as the library reads them, all big-endian: a bitmap is depth (negative with alpha),
// width, height (16 bits each) and its pixels; a sample is bits (negative for stereo) and
// frequency (16 bits), length in frames (32 bits) and its frames; a MIDI object is its
// divisions (16 bits) and 32 tracks of (length, events).
#include "datafile_objects.h"

namespace nirk {

namespace {

int read_big16_signed(const unsigned char *p) { return int16_t(uint16_t(p[0] << 8 | p[1])); }
unsigned read_big16(const unsigned char *p) { return unsigned(p[0] << 8 | p[1]); }

std::string sizes(uint64_t wanted, size_t size) {
  return "its head calls for " + std::to_string(wanted) + " bytes, it holds " + std::to_string(size);
}

std::string bitmap_damage(const unsigned char *d, size_t size) {
  if (size < 6) return "a bitmap shorter than its head";
  int bits = read_big16_signed(d);
  if (bits < 0) bits = -bits;
  const uint64_t w = read_big16(d + 2), h = read_big16(d + 4);
  int bytes_per_pixel = 0;
  switch (bits) {
    case 8: bytes_per_pixel = 1; break;
    case 15: case 16: bytes_per_pixel = 2; break;
    case 24: bytes_per_pixel = 3; break;
    case 32: bytes_per_pixel = 4; break;
    default: return "a bitmap of " + std::to_string(bits) + " bits per pixel";
  }
  if (w == 0 || h == 0) return "a bitmap of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
  const uint64_t wanted = 6 + w * h * bytes_per_pixel;
  return wanted == size ? std::string() : "a " + std::to_string(w) + " x " + std::to_string(h) + " bitmap: " + sizes(wanted, size);
}

std::string sample_damage(const unsigned char *d, size_t size) {
  if (size < 8) return "a sample shorter than its head";
  int bits = read_big16_signed(d);
  const int channels = bits < 0 ? 2 : 1;
  if (bits < 0) bits = -bits;
  if (bits != 8 && bits != 16) return "a sample of " + std::to_string(bits) + " bits";
  if (read_big16(d + 2) == 0) return "a sample played at 0 Hz";
  const int32_t frames = int32_t(read_big32(d + 4));
  if (frames <= 0) return "a sample of " + std::to_string(frames) + " frames";
  const uint64_t wanted = 8 + uint64_t(frames) * channels * (bits / 8);
  return wanted == size ? std::string() : "a sample: " + sizes(wanted, size);
}

// Every track that has events ends with the end-of-track event, where the player stops.
std::string midi_damage(const unsigned char *d, size_t size) {
  constexpr int tracks = 32;
  if (size < 2) return "a tune shorter than its head";
  if (read_big16_signed(d) <= 0) return "a tune of " + std::to_string(read_big16_signed(d)) + " divisions per beat";
  size_t at = 2;
  for (int t = 0; t < tracks; t++) {
    if (size - at < 4) return "a tune that ends inside the head of track " + std::to_string(t);
    const int32_t length = int32_t(read_big32(d + at));
    at += 4;
    if (length < 0 || uint64_t(length) > size - at)
      return "track " + std::to_string(t) + " claims " + std::to_string(length) + " bytes, " +
             std::to_string(size - at) + " follow";
    if (length > 0 && (length < 3 || d[at + length - 3] != 0xFF || d[at + length - 2] != 0x2F || d[at + length - 1] != 0))
      return "track " + std::to_string(t) + " does not end with its end-of-track event";
    at += size_t(length);
  }
  return at == size ? std::string() : "a tune: " + std::to_string(size - at) + " bytes follow its last track";
}

// Raw data may hold anything; a JPEG picture is at least whole from its first to its last marker.
std::string data_damage(const std::string &name, const unsigned char *d, size_t size) {
  if (size == 0) return "an empty data object";
  const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, "_JPG") == 0;
  if (jpeg && (size < 4 || d[0] != 0xFF || d[1] != 0xD8 || d[size - 2] != 0xFF || d[size - 1] != 0xD9))
    return "a JPEG picture cut or damaged at its first or last marker";
  return {};
}

}  // namespace

std::string object_damage(uint32_t type, const std::string &name, const unsigned char *data, size_t size) {
  switch (type) {
    case four_cc("BMP "): return bitmap_damage(data, size);
    case four_cc("SAMP"): return sample_damage(data, size);
    case four_cc("MIDI"): return midi_damage(data, size);
    case four_cc("DATA"): return data_damage(name, data, size);
    default: {
      std::string kind;
      for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char(type >> shift);
        kind += c >= 32 && c < 127 ? c : '?';
      }
      return "an object of the type \"" + kind + "\", which the game does not use";
    }
  }
}

}  // namespace nirk
