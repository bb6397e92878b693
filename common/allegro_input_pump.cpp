// Allegro 4.4 on X11 runs its input handler in a background thread that polls every millisecond;
// holding that thread's interrupts disabled parks it, and the handler is then called here.
#include "allegro_input_pump.h"

#include <allegro.h>

#if defined(ALLEGRO_UNIX) && defined(ALLEGRO_WITH_XWINDOWS)
#include <allegro/platform/aintunix.h>

namespace {
bool taken = false;
}

void input_pump_take() {
  if (taken || !system_driver || system_driver->id != SYSTEM_XWINDOWS || !_unix_bg_man ||
      !_unix_bg_man->multi_threaded)
    return;
  _unix_bg_man->disable_interrupts();
  taken = true;
}

void input_pump_run() {
  if (taken) _xwin_handle_input();
}

void input_pump_release() {
  if (!taken) return;
  taken = false;
  _unix_bg_man->enable_interrupts();
}

#else

void input_pump_take() {}
void input_pump_run() {}
void input_pump_release() {}

#endif
