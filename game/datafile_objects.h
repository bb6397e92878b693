// SPDX-License-Identifier: GPL-2.0-or-later
// The content of one data-file object checked against its type, field by field as the
// library's loaders read it, so that no loader reads past its chunk or sizes a picture,
// sample or tune from a damaged head.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nirk {

constexpr uint32_t four_cc(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

inline uint32_t read_big32(const unsigned char *p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// What is wrong with the unpacked content of an object of `type` ("BMP ", "SAMP", "MIDI",
// "DATA"; any other type is refused), or an empty text. `name` is its NAME property.
std::string object_damage(uint32_t type, const std::string &name, const unsigned char *data, size_t size);

}  // namespace nirk
