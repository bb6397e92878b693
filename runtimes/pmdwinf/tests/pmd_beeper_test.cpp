// SPDX-License-Identifier: GPL-2.0-or-later
// The PMD-85's beeper (port C bit 2, set through F7h, cleared through F6h) through pmdrun's own
// start-up and Allegro's audio stream, played by the capture device on emulated time: the
// snapshot's tone of 2095 T-states, 1566 of them high, comes out at that pitch and duty.
#include <gtest/gtest.h>

#include "captured_run.h"
#include "capture_sound.h"
#include "pmd_machine.h"
#include "tone_analysis.h"

namespace {
constexpr int rate = capture_sound::rate;

TEST(PmdBeeper, ToneComesOutAtItsPitchAndDutyBandLimited) {
  const Machine pmd = pmd_machine(Screen_mode{false, 288, 256, 0, 0});
  const Captured_run run = run_captured(pmd, BEEP_SNP, 3 * 50);
  ASSERT_EQ(run.error, "");
  ASSERT_TRUE(run.playing);
  ASSERT_GE(run.played.size(), static_cast<std::size_t>(2 * rate));
  const std::vector<int16_t> tone(run.played.begin() + 2 * rate, run.played.begin() + 2 * rate + rate / 5);
  const double clock = 41943.0 * 50;
  const Tone measured = measure_tone(tone, rate);
  EXPECT_NEAR(measured.frequency, clock / 2095, 1.0);
  EXPECT_NEAR(measured.duty, 1566.0 / 2095, 0.01);
  EXPECT_LT(off_harmonic_level(tone, rate, measured.frequency, 16000.0), -50.0);
  EXPECT_EQ(run.counts.underruns, 0);
  EXPECT_EQ(run.starved, 0);
}
}  // namespace
