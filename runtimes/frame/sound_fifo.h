// SPDX-License-Identifier: GPL-2.0-or-later
// The samples between the emulation, which makes one slice's worth at a time, and the sound
// stream, which takes a buffer whenever the device has played one. The FIFO's level steers how
// many samples the next slice makes, so that both go at the device's rate: the emulation keeps
// its pacing and the FIFO neither runs dry nor grows, however far the two clocks drift apart.
#pragma once

#include <cstdint>
#include <vector>

class Sound_fifo {
 public:
  // `rate` samples a second, `slices` a second; the stream takes `buffer` samples at a time.
  // It starts filled with silence: its target, and `device_fill` samples more for a device
  // that fills its own buffer faster than it plays when it starts.
  Sound_fifo(int rate, int slices, int buffer, int device_fill);

  // Samples of output time the next slice spans: rate / slices, nudged towards the FIFO's
  // target by at most 0.1 % (1.7 cents), ten times what sound devices' clocks drift from the
  // system's. The nudge aims anew once a second, from the mean level of that second, and
  // glides there, so that neither the level's ups and downs within a second (whole stream
  // buffers taken) nor the correction itself wobble the pitch. Not a whole number: the slice
  // boundaries fall between samples.
  double span_of_next_slice();

  void push(const int16_t *samples, int count);

  // Fills `count` samples. When the FIFO runs dry the rest repeats the last sample, and the
  // FIFO is filled to its target with it, so that one late slice costs one gap, not many.
  void pull(int16_t *out, int count);

  struct Counts {
    long long made = 0, taken = 0;  // samples pushed and pulled
    long underruns = 0, overflows = 0;
    int level = 0, target = 0;
  };
  Counts counts() const;

 private:
  std::vector<int16_t> ring_;
  std::size_t first_ = 0, size_ = 0;
  double nominal_, nudge_ = 0.0, aim_ = 0.0;
  int slices_, target_;
  double level_sum_ = 0.0;
  int slices_summed_ = 0;
  long slices_seen_ = 0;
  int16_t last_ = 0;
  Counts counts_;
};
