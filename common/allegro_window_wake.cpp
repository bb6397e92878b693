// SPDX-License-Identifier: GPL-2.0-or-later
// Windows only: the library's window is owned by its own thread.
#include "allegro_window_wake.h"

#include <allegro.h>
#include <winalleg.h>

void window_wake() { PostMessage(win_get_window(), WM_NULL, 0, 0); }
