// Reads WINDOW_SCALE.
#include "window_scale.h"

#include <cstdlib>
#include <cstring>

int window_scale_from(const char* text) {
    if (!text || std::strlen(text) != 1 || text[0] < '1' || text[0] > '4')
        return 1;
    return text[0] - '0';
}

int window_scale() { return window_scale_from(std::getenv("WINDOW_SCALE")); }
