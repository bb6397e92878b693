// Start-up and shut-down of the library, the resources and the work bitmaps.
#pragma once

#include <allegro.h>

namespace nirk {

// Starts everything the game needs, leaving the screen acquired. When something
// cannot be had (display, graphics mode, data file, a picture), prints why and
// returns false after shutting down what was started.
bool inithardware();

// Releases the screen, destroys the work bitmaps, unloads the data file, ends Allegro.
void closehardware();

// Builds the work bitmaps from the loaded resources: message colour, freed
// reserved colours, the strip cut into its nine pictures, the items on the sheet.
void prepare_bitmaps(BITMAP *strip);

}  // namespace nirk
