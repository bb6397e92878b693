// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated machine's beeper through Allegro's digital audio stream: the machine reports
// each level change of its speaker bit from its port handler, timed by the T-state within the
// slice, and every slice becomes the samples of its 20 ms, band-limited, kept in step with the
// sound device. Silent when RUNTIME_SOUND=0 or when there is no sound device.
#pragma once

// The speaker bit is now `level` (0 or 1), at the T-state the running z80_emulate has reached.
// Costs nothing while sound is off.
void sound_beeper(int level);

// Starts the sound after the library and its timer; `cycles_per_slice` are the slice's
// nominal T-states. Returns whether sound plays.
bool sound_start(int cycles_per_slice);

// After a slice's emulation of `cycles` T-states: its samples, and stream buffers the device
// has played refilled.
void sound_slice(int cycles);

// Stops the stream and removes the sound driver.
void sound_stop();

// Figures of the running sound for the benchmarks: samples made and taken, underruns of the
// emulation's samples, overflows, and the samples waiting for the stream.
struct Sound_counts {
  bool playing;
  int rate;
  long long made, taken;
  long underruns, overflows;
  int level, target;
};
Sound_counts sound_counts();
