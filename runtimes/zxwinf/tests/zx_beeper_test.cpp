// SPDX-License-Identifier: GPL-2.0-or-later
// The beeper through zxrun's own start-up and Allegro's audio stream, played by the capture
// device on emulated time: the snapshot's 1 kHz tone of 25 % duty comes out at that pitch and
// duty, band-limited and without gaps; RUNTIME_SOUND=0 and a missing device keep it silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "captured_run.h"
#include "runtime.h"
#include "capture_sound.h"
#include "tone_analysis.h"
#include "zx_machine.h"

namespace {
const Machine zx = zx_machine(Screen_mode{false, 320, 200, 0, 0});
constexpr int rate = capture_sound::rate;

TEST(ZxBeeper, ToneComesOutAtItsPitchAndDutyBandLimited) {
  const Captured_run run = run_captured(zx, BEEP_SNA, 3 * 50);
  ASSERT_EQ(run.error, "");
  ASSERT_TRUE(run.playing);
  ASSERT_GE(run.played.size(), static_cast<std::size_t>(2 * rate));
  // A fifth of a second from the third second on, when the stream has settled.
  const std::vector<int16_t> tone(run.played.begin() + 2 * rate, run.played.begin() + 2 * rate + rate / 5);
  const Tone measured = measure_tone(tone, rate);
  EXPECT_NEAR(measured.frequency, 1000.0, 1.0);
  EXPECT_NEAR(measured.duty, 0.25, 0.01);
  EXPECT_LT(off_harmonic_level(tone, rate, measured.frequency, 16000.0), -50.0);
  EXPECT_EQ(run.counts.underruns, 0);
  EXPECT_EQ(run.starved, 0);
}

TEST(ZxBeeper, RuntimeSoundZeroKeepsItSilentWithADevice) {
  ASSERT_EQ(start_without_sound(zx, BEEP_SNA), "");
  capture_sound::register_driver(capture_sound::Clock::advanced);
  setenv("RUNTIME_SOUND", "0", 1);
  EXPECT_FALSE(sound_start(zx.cycles_per_slice));
  unsetenv("RUNTIME_SOUND");
  EXPECT_TRUE(sound_start(zx.cycles_per_slice));
  frame_end();
}

TEST(ZxBeeper, NoSoundDeviceKeepsItSilentAndQuiet) {
  // ALSA without configuration has no device; the capture device is not registered here.
  setenv("ALSA_CONFIG_PATH", "/dev/null", 1);
  std::string program = "zxrun", file = BEEP_SNA;
  char *argv[] = {program.data(), file.data(), nullptr};
  testing::internal::CaptureStderr();
  const std::string error = frame_start(zx, 2, argv);
  const bool playing = sound_counts().playing;
  frame_end();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(error, "");
  EXPECT_FALSE(playing);
}
}  // namespace
