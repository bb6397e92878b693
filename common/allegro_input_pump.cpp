// SPDX-License-Identifier: GPL-2.0-or-later
// Allegro 4.4 on X11 runs its input handler, and a sound driver's mixing, in a background
// thread that polls every millisecond; holding that thread's interrupts disabled parks it, and
// the handlers are then called here. Functions registered while the work is taken are also
// kept, through a copy of the library's background manager whose registering notes them.
#include "allegro_input_pump.h"

#include <allegro.h>

#if defined(ALLEGRO_UNIX) && defined(ALLEGRO_WITH_XWINDOWS)
#include <allegro/platform/aintunix.h>

#include <algorithm>
#include <iterator>

namespace {
bool taken = false;
bg_manager *library_manager = nullptr;
bg_manager noting_manager;
bg_func noted[8];
int noted_count = 0;

int note_register(bg_func f) {
  if (noted_count < static_cast<int>(std::size(noted))) noted[noted_count++] = f;
  return library_manager->register_func(f);
}

int note_unregister(bg_func f) {
  noted_count = static_cast<int>(std::remove(noted, noted + noted_count, f) - noted);
  return library_manager->unregister_func(f);
}
}  // namespace

void input_pump_take() {
  if (taken || !system_driver || system_driver->id != SYSTEM_XWINDOWS || !_unix_bg_man ||
      !_unix_bg_man->multi_threaded)
    return;
  library_manager = _unix_bg_man;
  noting_manager = *library_manager;
  noting_manager.register_func = note_register;
  noting_manager.unregister_func = note_unregister;
  _unix_bg_man = &noting_manager;
  library_manager->disable_interrupts();
  taken = true;
}

void input_pump_run() {
  if (!taken) return;
  _xwin_handle_input();
  for (int k = 0; k < noted_count; ++k) noted[k](1);
}

void input_pump_release() {
  if (!taken) return;
  taken = false;
  _unix_bg_man = library_manager;
  noted_count = 0;
  library_manager->enable_interrupts();
}

#else

void input_pump_take() {}
void input_pump_run() {}
void input_pump_release() {}

#endif
