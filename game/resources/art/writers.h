// SPDX-License-Identifier: GPL-2.0-or-later
// File writers for the generated pictures: 8-bit PCX, baseline JPEG and PPM.
#pragma once

#include "image.h"

#include <string>
#include <vector>

namespace art {

// 8-bit run-length PCX with a 256-entry palette (only the pixel values matter to the game).
void write_pcx(const std::string& path, const IndexImage& img, const std::vector<Rgb>& palette);

// Baseline JPEG with full chroma resolution and the accurate integer DCT, so the bytes
// are the same on every build.
void write_jpeg(const std::string& path, const Image& img, int quality);

// Plain binary PPM, for looking at intermediate pictures.
void write_ppm(const std::string& path, const Image& img);

}  // namespace art
