// SPDX-License-Identifier: GPL-2.0-or-later
// A ring of samples with a proportional rate control on its smoothed level.
#include "sound_fifo.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double settling_seconds = 4.0;  // a level error is made up over this time
constexpr double largest_nudge = 0.001;   // of the nominal samples per slice
constexpr double glide_slices = 250;      // slices the nudge takes across its whole range
}  // namespace

// The target covers a stream buffer taken at once, a second one for a slice late by that much
// on a busy machine, and a slice's worth more.
Sound_fifo::Sound_fifo(int rate, int slices, int buffer, int device_fill)
    : ring_(static_cast<std::size_t>(8 * (2 * buffer + rate / slices) + device_fill)),
      nominal_(static_cast<double>(rate) / slices),
      slices_(slices),
      target_(static_cast<int>(2 * buffer + nominal_)) {
  counts_.target = target_;
  size_ = static_cast<std::size_t>(target_ + device_fill);
}

double Sound_fifo::span_of_next_slice() {
  // The first second, while the device fills its own buffer from the silence the FIFO starts
  // with, says nothing about the clocks.
  if (++slices_seen_ <= slices_) return nominal_;
  level_sum_ += static_cast<double>(size_);
  if (++slices_summed_ == slices_) {
    const double error = target_ - level_sum_ / slices_;
    const double limit = nominal_ * largest_nudge;
    aim_ = std::clamp(error / (settling_seconds * slices_), -limit, limit);
    level_sum_ = 0.0;
    slices_summed_ = 0;
  }
  const double glide = 2 * nominal_ * largest_nudge / glide_slices;
  nudge_ += std::clamp(aim_ - nudge_, -glide, glide);
  return nominal_ + nudge_;
}

void Sound_fifo::push(const int16_t *samples, int count) {
  counts_.made += count;
  for (int k = 0; k < count; ++k) {
    if (size_ == ring_.size()) {  // the stream stopped taking: the oldest sample goes
      first_ = (first_ + 1) % ring_.size();
      --size_;
      ++counts_.overflows;
    }
    ring_[(first_ + size_++) % ring_.size()] = samples[k];
  }
}

void Sound_fifo::pull(int16_t *out, int count) {
  counts_.taken += count;
  const int available = static_cast<int>(std::min<std::size_t>(size_, static_cast<std::size_t>(count)));
  for (int k = 0; k < available; ++k) {
    out[k] = ring_[first_];
    first_ = (first_ + 1) % ring_.size();
  }
  size_ -= static_cast<std::size_t>(available);
  if (available > 0) last_ = out[available - 1];
  if (available == count) return;
  ++counts_.underruns;
  std::fill(out + available, out + count, last_);
  std::vector<int16_t> refill(static_cast<std::size_t>(target_), last_);
  push(refill.data(), target_);
  counts_.made -= target_;
}

Sound_fifo::Counts Sound_fifo::counts() const {
  Counts c = counts_;
  c.level = static_cast<int>(size_);
  return c;
}
