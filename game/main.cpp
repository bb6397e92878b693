// Entry of the game; Allegro's end-of-main convention lets the library start it on every platform.
#include <allegro.h>

#include "game_loop.h"

int main() { return nirk::gamecode(); }
END_OF_MAIN()
