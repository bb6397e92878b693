// SPDX-License-Identifier: GPL-2.0-or-later
// The X window class of an Allegro program's window, which its desktop entry's StartupWMClass
// names, so that a taskbar groups the window under the entry.
#pragma once

// Call before install_allegro: the window the library makes gets `name` as class and instance.
void set_window_class(const char *name);
