// SPDX-License-Identifier: GPL-2.0-or-later
// Frame pacing on an Allegro timer: the timer thread flags a tick under a mutex and wakes the
// caller, which sleeps on a condition variable, so waiting costs no polling.
// Not std::binary_semaphore: MinGW's libstdc++ 12 builds it on an atomic wait that checks the
// value before it locks its mutex and is notified without that mutex, so a tick landing
// between the two is lost and the caller sleeps for good.
#include "allegro_pacer.h"

#include <allegro.h>

#include <condition_variable>
#include <mutex>

namespace {
std::mutex tick_lock;
std::condition_variable ticked;
bool tick_pending = false;  // guarded by tick_lock

// At most one tick is outstanding: ticks that arrive while one is pending are dropped.
void tick() {
  {
    const std::lock_guard<std::mutex> hold(tick_lock);
    tick_pending = true;
  }
  ticked.notify_one();
}
END_OF_FUNCTION(tick)
}  // namespace

bool pacer_start(int hz) {
  LOCK_FUNCTION(tick);
  {
    const std::lock_guard<std::mutex> hold(tick_lock);
    tick_pending = false;
  }
  return install_int_ex(tick, BPS_TO_TIMER(hz)) == 0;
}

void pacer_wait() {
  std::unique_lock<std::mutex> hold(tick_lock);
  ticked.wait(hold, [] { return tick_pending; });
  tick_pending = false;
}

void pacer_stop() { remove_int(tick); }
