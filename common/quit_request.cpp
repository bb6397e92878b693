// SPDX-License-Identifier: GPL-2.0-or-later
// The library calls the close callback from its own thread and a signal
// handler may run at any point: the lock-free flag is all they share.
#include "quit_request.h"

#include <allegro.h>

#include <atomic>
#include <csignal>

namespace {
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void on_close() { requested = true; }
END_OF_FUNCTION(on_close)

// Replaces the library's own handlers, which shut it down inside the signal
// handler and end the process by abort().
extern "C" void on_signal(int signal_number) {
  requested = true;
  std::signal(signal_number, SIG_DFL);
}
}  // namespace

void watch_quit_requests() {
  LOCK_FUNCTION(on_close);
  set_close_button_callback(on_close);
  std::signal(SIGTERM, on_signal);
  std::signal(SIGINT, on_signal);
#ifdef SIGHUP
  std::signal(SIGHUP, on_signal);
#endif
}

bool quit_requested() { return requested; }
