// Frame pacing on an Allegro timer interrupt that counts ticks.
#include "allegro_pacer.h"

#include <allegro.h>

namespace {
volatile int ticks = 0;

void tick() { ticks = ticks + 1; }
END_OF_FUNCTION(tick)
}  // namespace

bool pacer_start(int hz) {
  LOCK_VARIABLE(ticks);
  LOCK_FUNCTION(tick);
  ticks = 0;
  return install_int_ex(tick, BPS_TO_TIMER(hz)) == 0;
}

void pacer_wait() {
  while (ticks == 0) rest(1);
  ticks = 0;
}

void pacer_stop() { remove_int(tick); }
