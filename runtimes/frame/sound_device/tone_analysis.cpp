// SPDX-License-Identifier: GPL-2.0-or-later
// Zero crossings for pitch and duty; a direct DFT over the bins below the limit for the rest.
#include "tone_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

Tone measure_tone(const std::vector<int16_t> &s, int rate) {
  // The threshold halfway between the mean high and the mean low level, so that the edges'
  // shape (their spread over a few samples) does not shift the crossings.
  double mean = 0;
  for (const int16_t v : s) mean += v;
  mean /= static_cast<double>(s.size());
  double high = 0, low = 0;
  std::size_t highs = 0;
  for (const int16_t v : s) (v > mean ? (++highs, high) : low) += v;
  const double middle = (high / static_cast<double>(std::max<std::size_t>(highs, 1)) +
                         low / static_cast<double>(std::max<std::size_t>(s.size() - highs, 1))) / 2;
  std::vector<double> rises;  // sample positions of rising crossings of the threshold
  for (std::size_t n = 1; n < s.size(); ++n)
    if (s[n - 1] <= middle && s[n] > middle)
      rises.push_back(static_cast<double>(n - 1) + (middle - s[n - 1]) / double(s[n] - s[n - 1]));
  Tone tone;
  if (rises.size() < 3) return tone;
  tone.periods = static_cast<int>(rises.size()) - 1;
  tone.frequency = rate * tone.periods / (rises.back() - rises.front());
  const std::size_t first = static_cast<std::size_t>(std::ceil(rises.front()));
  const std::size_t last = static_cast<std::size_t>(std::ceil(rises.back()));
  std::size_t above = 0;
  for (std::size_t n = first; n < last; ++n) above += s[n] > middle;
  tone.duty = static_cast<double>(above) / static_cast<double>(last - first);
  return tone;
}

double off_harmonic_level(const std::vector<int16_t> &s, int rate, double frequency, double limit) {
  const std::size_t n = s.size();
  const double pi = std::acos(-1.0);
  double near_fundamental = 0, off = 0;
  const double bin_hz = static_cast<double>(rate) / static_cast<double>(n);
  const double away = 6 * bin_hz;  // beyond the window's main lobe
  for (std::size_t k = 1; k * bin_hz < limit; ++k) {
    std::complex<double> sum = 0;
    const std::complex<double> turn = std::polar(1.0, -2 * pi * static_cast<double>(k) / static_cast<double>(n));
    std::complex<double> w = 1;
    for (std::size_t t = 0; t < n; ++t, w *= turn) {
      // Blackman-Harris: side lobes below -92 dB, so a tone off the bins leaks nothing measurable.
      const double x = 2 * pi * static_cast<double>(t) / static_cast<double>(n);
      const double window = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
      sum += window * s[t] * w;
    }
    const double energy = std::norm(sum);
    const double f = static_cast<double>(k) * bin_hz;
    const double harmonic = std::round(f / frequency) * frequency;
    if (std::abs(f - frequency) <= away) near_fundamental += energy;
    else if (std::abs(f - harmonic) > away) off += energy;
  }
  return 10 * std::log10(off / near_fundamental);
}
