// SPDX-License-Identifier: GPL-2.0-or-later
// Wakes Allegro's window thread on Windows once the main thread has changed the screen: Wine
// shows what was drawn into a window only when the thread that owns it runs its message loop,
// and that thread otherwise sleeps until the next input event.
#pragma once

#ifdef _WIN32
// Posts an empty message to the library's window; call after a blit that changed the screen.
void window_wake();
#else
inline void window_wake() {}
#endif
