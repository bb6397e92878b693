// Frame pacing on an Allegro timer: the timer thread posts a semaphore that
// the caller sleeps on, so waiting costs no polling.
#include "allegro_pacer.h"

#include <allegro.h>

#include <atomic>
#include <semaphore>

namespace {
std::binary_semaphore tick_posted{0};
std::atomic<bool> tick_pending{false};

// At most one tick is outstanding: ticks that arrive while one is pending are dropped.
void tick() {
  if (!tick_pending.exchange(true)) tick_posted.release();
}
END_OF_FUNCTION(tick)
}  // namespace

bool pacer_start(int hz) {
  LOCK_FUNCTION(tick);
  while (tick_posted.try_acquire()) {
  }
  tick_pending = false;
  return install_int_ex(tick, BPS_TO_TIMER(hz)) == 0;
}

void pacer_wait() {
  tick_posted.acquire();
  tick_pending = false;
}

void pacer_stop() { remove_int(tick); }
