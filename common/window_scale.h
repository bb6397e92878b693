// Whole-pixel enlargement of a windowed picture, chosen by the user through
// the environment variable WINDOW_SCALE.
#pragma once

// 1, 2, 3 or 4 from WINDOW_SCALE; 1 when it is unset or holds anything else.
int window_scale();

// The same rule on a given text (null counts as unset).
int window_scale_from(const char* text);
