// The library calls the callback from its own thread; the flag is all it shares.
#include "close_button.h"

#include <allegro.h>

#include <atomic>

namespace {
std::atomic<bool> clicked{false};

void on_close() { clicked = true; }
END_OF_FUNCTION(on_close)
}  // namespace

void watch_close_button() {
  LOCK_FUNCTION(on_close);
  set_close_button_callback(on_close);
}

bool close_requested() { return clicked; }
