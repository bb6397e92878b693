// SPDX-License-Identifier: GPL-2.0-or-later
// A sound device for the sound test and the pacing benchmark: an Allegro digital driver on the
// library's own mixer, shaped like the ALSA one (periods of 1024 samples mixed by a background
// function, one period at most per call, a device buffer of five periods), whose output is
// kept instead of played. Its clock is either the emulated time the caller advances, which
// makes a run exactly repeatable, or the wall clock, optionally running fast or slow.
#pragma once

#include <cstdint>
#include <vector>

namespace capture_sound {

constexpr int rate = 44100;
constexpr int period = 1024;

enum class Clock { advanced, wall };

// Makes the driver the first that install_sound's autodetection tries; before install_sound.
// `skew` scales the wall clock (1.001: the device plays 0.1 % fast).
void register_driver(Clock clock, double skew = 1.0);

// With Clock::advanced: `seconds` more of the device's playing time have passed.
void advance(double seconds);

// Every sample the device has played (its left channel), in order; starts empty at each
// install_sound.
const std::vector<int16_t> &played();

// Hands over what was played since the last call (or the start) and forgets it.
std::vector<int16_t> take_played();

// Times the device found its buffer empty when it was to play.
long starved();

}  // namespace capture_sound
