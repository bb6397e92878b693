// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-pixel enlargement of a windowed picture, chosen by the user through
// the environment variable WINDOW_SCALE and lowered to what the desktop can show.
#pragma once

// 1, 2, 3 or 4 from WINDOW_SCALE; 1 when it is unset or holds anything else.
int window_scale();

// The same rule on a given text (null counts as unset).
int window_scale_from(const char* text);

// The largest scale from 1 to `wanted` at which a width x height picture fits a desktop of
// desktop_width x desktop_height; 1 when none does, `wanted` when the desktop's size is
// unknown (zero or less).
int fitting_scale(int wanted, int width, int height, int desktop_width, int desktop_height);

// WINDOW_SCALE lowered by fitting_scale to the desktop Allegro reports; Allegro must be installed.
int window_scale_fitting(int width, int height);
