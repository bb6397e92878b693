// SPDX-License-Identifier: GPL-2.0-or-later
// Reads WINDOW_SCALE and fits it to the desktop.
#include "window_scale.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>

int window_scale_from(const char* text) {
    if (!text || std::strlen(text) != 1 || text[0] < '1' || text[0] > '4')
        return 1;
    return text[0] - '0';
}

int window_scale() { return window_scale_from(std::getenv("WINDOW_SCALE")); }

int fitting_scale(int wanted, int width, int height, int desktop_width, int desktop_height) {
    if (desktop_width <= 0 || desktop_height <= 0)
        return wanted;
    int scale = wanted;
    while (scale > 1 && (width * scale > desktop_width || height * scale > desktop_height))
        --scale;
    return scale;
}

int window_scale_fitting(int width, int height) {
    int desktop_width = 0, desktop_height = 0;
    if (get_desktop_resolution(&desktop_width, &desktop_height) != 0)
        desktop_width = desktop_height = 0;
    return fitting_scale(window_scale(), width, height, desktop_width, desktop_height);
}
