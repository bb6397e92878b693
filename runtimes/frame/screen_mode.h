// SPDX-License-Identifier: GPL-2.0-or-later
// Opening the graphics mode of a build (`GRF`), with the windowed mode as fallback for fullscreen.
#pragma once

#include <string>

#include "machine.h"

// Returns an empty string, or a one-line reason when no mode could be opened.
std::string GRF(const Screen_mode &mode);
