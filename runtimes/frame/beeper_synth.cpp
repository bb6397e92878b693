// SPDX-License-Identifier: GPL-2.0-or-later
// Band-limited steps from a table: for each of `phases` sub-sample positions, the differences
// between consecutive output samples that one unit step adds, from a windowed-sinc low-pass at
// 0.42 of the sample rate (Blackman window over `taps` samples); a step between two positions
// takes both rows, weighted, so that its time is kept to far less than a T-state.
#include "beeper_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double cutoff = 0.42;    // of the sample rate
constexpr double highpass_hz = 5.0;
}  // namespace

Beeper_synth::Beeper_synth(double sample_rate) : leak_(static_cast<float>(std::exp(-2.0 * pi * highpass_hz / sample_rate))) {
  // The step response S(x) of the low-pass on a fine grid over its support [-taps/2, taps/2].
  constexpr int fine = 256;  // grid points per sample
  constexpr double half = taps / 2.0;
  std::vector<double> step((taps + 2) * fine + 1, 0.0);
  const auto impulse = [](double u) {
    const double x = 2.0 * cutoff * u;
    const double sinc = u == 0.0 ? 1.0 : std::sin(pi * x) / (pi * x);
    const double window = 0.42 + 0.5 * std::cos(2.0 * pi * u / taps) + 0.08 * std::cos(4.0 * pi * u / taps);
    return 2.0 * cutoff * sinc * window;
  };
  double sum = 0.0;
  for (std::size_t k = 1; k < step.size(); ++k) {
    const double u0 = -half + static_cast<double>(k - 1) / fine, u1 = u0 + 1.0 / fine;
    if (u1 <= half) sum += (impulse(u0) + impulse(u1)) / (2.0 * fine);
    step[k] = sum;
  }
  const auto step_at = [&](double x) {  // S(x), x in samples from the step
    const double at = std::clamp((x + half) * fine, 0.0, static_cast<double>(step.size() - 1));
    const std::size_t k = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(k);
    return (k + 1 < step.size() ? step[k] * (1 - f) + step[k + 1] * f : step[k]) / sum;
  };
  // A step at fraction f past a sample adds S(n - f) - S(n - 1 - f) to the difference of
  // sample n, for n from 1 - taps/2 to taps/2 + 1 around it; kernel index k is n + taps/2 - 1.
  // Phase `phases` is phase 0 a sample later: the last row lets every phase interpolate.
  for (int p = 0; p <= phases; ++p) {
    const double f = static_cast<double>(p) / phases;
    double total = 0.0;
    for (int k = 0; k <= taps + 1; ++k) {
      const double n = k - half + 1.0;
      kernel_[p][k] = static_cast<float>(step_at(n - f) - step_at(n - 1.0 - f));
      total += kernel_[p][k];
    }
    for (float &v : kernel_[p]) v = static_cast<float>(v / total);  // each step exactly one unit high
  }
}

void Beeper_synth::step(double time, int level) {
  if (level == level_) return;
  const float height = static_cast<float>(level - level_) * amplitude;
  level_ = level;
  // The output runs taps/2 samples behind the steps, so that a step's spread starts at or after sample 0.
  const double delayed = std::clamp(time, 0.0, static_cast<double>(longest_render - 1)) + taps / 2.0;
  const int whole = static_cast<int>(delayed);
  const double position = (delayed - whole) * phases;
  const int phase = std::min(phases - 1, static_cast<int>(position));
  const float later = static_cast<float>(position - phase), earlier = 1.0f - later;
  float *at = pending_.data() + whole - taps / 2 + 1;
  for (int k = 0; k <= taps + 1; ++k)
    at[k] += height * (earlier * kernel_[phase][k] + later * kernel_[phase + 1][k]);
}

void Beeper_synth::render(int16_t *out, int count) {
  count = std::min(count, longest_render);
  for (int n = 0; n < count; ++n) {
    output_ = output_ * leak_ + pending_[n];
    out[n] = static_cast<int16_t>(std::lround(std::clamp(output_, -32767.0f, 32767.0f)));
  }
  std::copy(pending_.begin() + count, pending_.end(), pending_.begin());
  std::fill(pending_.end() - count, pending_.end(), 0.0f);
}
