// SPDX-License-Identifier: GPL-2.0-or-later
// The run behind the sound tests.
#include "captured_run.h"

#include <cstdlib>

#include "capture_sound.h"
#include "runtime.h"

// Starts a machine muted, then attaches the capture device and advances its clock by one slice's
// time after each slice, so the captured sound does not depend on the host's speed.
std::string start_without_sound(const Machine &m, const char *snapshot) {
  setenv("RUNTIME_SOUND", "0", 1);
  std::string program = m.name, file = snapshot;
  char *argv[] = {program.data(), file.data(), nullptr};
  // Held rather than returned directly, so that the variable is unset after a failed start too.
  const std::string error = frame_start(m, 2, argv);
  unsetenv("RUNTIME_SOUND");
  return error;
}

Captured_run run_captured(const Machine &m, const char *snapshot, int slices) {
  Captured_run run;
  run.error = start_without_sound(m, snapshot);
  capture_sound::register_driver(capture_sound::Clock::advanced);
  run.playing = run.error.empty() && sound_start(m.cycles_per_slice);
  if (run.error.empty()) {
    int phase = 0;
    for (int k = 0; k < slices; ++k) {
      frame_slice(m, phase, Pacing::full_speed);
      capture_sound::advance(1.0 / slices_per_second);
    }
  }
  // Taken while the sound still runs; the capture device's record outlasts its shutdown.
  run.counts = sound_counts();
  frame_end();
  run.played = capture_sound::played();
  run.starved = capture_sound::starved();
  return run;
}
