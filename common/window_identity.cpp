// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_identity.h"

#include <allegro.h>
#if defined(ALLEGRO_WITH_XWINDOWS)
#include <xalleg.h>
#endif

// Gives Allegro's X11 driver the same text twice; builds without X do nothing here.
void set_window_class(const char *name) {
#if defined(ALLEGRO_WITH_XWINDOWS)
  xwin_set_window_name(name, name);
#else
  (void)name;
#endif
}
