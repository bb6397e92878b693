// SPDX-License-Identifier: GPL-2.0-or-later
// A one-bit speaker rendered band-limited: every level change becomes a band-limited step (a
// windowed sinc, integrated), so that a tone has no aliases below half the sample rate; a
// high-pass at a few hertz takes the steady level away as a speaker's coupling does.
#pragma once

#include <array>
#include <cstdint>

class Beeper_synth {
 public:
  // Steps, and samples per render, beyond these are not taken.
  static constexpr int longest_render = 8192;

  explicit Beeper_synth(double sample_rate);

  // The speaker goes to `level` (0 or 1) at `time`, counted in output samples from the first
  // sample of the next render (0 <= time < longest_render); times come in order.
  void step(double time, int level);

  // Writes the next `count` samples (count <= longest_render), signed, and starts the next
  // render's time after them.
  void render(int16_t *out, int count);

 private:
  static constexpr int taps = 32;        // samples a step spreads over
  static constexpr int phases = 64;      // step positions within one sample, interpolated between
  static constexpr float amplitude = 8000.0f;

  // Per phase (and one more, a whole sample on), the step's sample differences.
  std::array<std::array<float, taps + 2>, phases + 1> kernel_{};
  std::array<float, longest_render + 2 * taps + 2> pending_{};  // differences from the next sample on
  float leak_;                           // the high-pass: kept share of the output per sample
  float output_ = 0.0f;
  int level_ = 0;
};
