// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a machine through the runtime's own start-up and slices, its sound going to the capture
// device on emulated time (capture_sound::Clock::advanced), and returns what was played. The
// device can be registered only once the library has started, so the start-up runs without
// sound and the sound is started after it, as the start-up would.
#pragma once

#include <string>
#include <vector>

#include "machine.h"
#include "runtime_sound.h"

struct Captured_run {
  std::string error;  // of the start-up
  bool playing = false;
  std::vector<int16_t> played;
  Sound_counts counts{};
  long starved = 0;
};

// frame_start with RUNTIME_SOUND=0, which is unset again afterwards.
std::string start_without_sound(const Machine &m, const char *snapshot);

// `slices` slices at full speed from `snapshot`, the device advanced by one slice's time after each.
Captured_run run_captured(const Machine &m, const char *snapshot, int slices);
