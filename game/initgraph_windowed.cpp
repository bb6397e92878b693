// Graphics mode of the windowed build.
#include "primitives.h"

namespace nirk {

int initgraph() { return set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 240, 0, 0); }

}  // namespace nirk
