// The window's close button, read like a key: a click on it asks the program to end.
#pragma once

// Starts watching the close button of the program's window (call after set_gfx_mode).
void watch_close_button();

// True once the user has clicked the close button.
bool close_requested();
