// SPDX-License-Identifier: GPL-2.0-or-later
// Measures a captured square tone: its frequency from the rising crossings of the level halfway
// between its high and low (interpolated between samples), its duty from the share of samples
// above that level over whole periods, and how much of its energy lies off its harmonics
// (aliases, noise) below a frequency limit.
#pragma once

#include <cstdint>
#include <vector>

struct Tone {
  double frequency = 0;  // Hz
  double duty = 0;       // share of a period high
  int periods = 0;
};

// The tone in `samples` at `rate` samples a second; periods = 0 when there is none.
Tone measure_tone(const std::vector<int16_t> &samples, int rate);

// Energy of `samples` (windowed) at frequencies below `limit` Hz farther than six frequency
// bins (rate / samples each) from every multiple of `frequency`, in decibels against the
// energy near the fundamental.
double off_harmonic_level(const std::vector<int16_t> &samples, int rate, double frequency, double limit);
