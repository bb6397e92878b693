// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up and shut-down of the library, the resources and the work bitmaps.
#pragma once

#include <string>

namespace nirk {

// Starts everything the game needs, leaving the screen acquired. When something
// cannot be had (display, graphics mode, data file, a picture), prints why and
// returns false after shutting down what was started.
bool inithardware();

// Releases the screen, destroys the work bitmaps, unloads the data file, ends Allegro.
void closehardware();

// Loads "nirkz.dat" and its two pictures and builds every work bitmap (also headless,
// on memory bitmaps). Returns what is missing, or an empty text.
std::string load_resources();

// Destroys the work bitmaps and unloads the data file.
void unload_resources();

}  // namespace nirk
