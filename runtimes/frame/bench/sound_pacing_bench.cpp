// SPDX-License-Identifier: GPL-2.0-or-later
// Minute by minute: slices at the paced rate, the FIFO's level seen after each, the captured
// sound's pitch and duty over the minute, and the CPU time spent.
#include "sound_pacing_bench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "capture_sound.h"
#include "runtime.h"
#include "runtime_sound.h"
#include "tone_analysis.h"

namespace {
// Joins whole seconds and nanoseconds into one double; callers use only differences between two
// readings of the same clock.
double seconds_of(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}
}  // namespace

int run_sound_pacing_bench(const Machine &m, int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tone snapshot> [minutes] [device clock]\n", argv[0]);
    return 2;
  }
  const int minutes = argc > 2 ? std::atoi(argv[2]) : 10;
  const double skew = argc > 3 ? std::atof(argv[3]) : 1.0005;
  // The count of 2 passes on just the program name and the snapshot, so the minutes and the device
  // clock stay with this function.
  const std::string error = frame_start(m, 2, argv);
  if (!error.empty()) {
    frame_end();
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  // frame_start has already started the sound on the device the library found. It has to stop
  // before the capture driver is registered, so that sound_start can install the sound again with
  // a fresh synth and FIFO.
  sound_stop();
  capture_sound::register_driver(capture_sound::Clock::wall, skew);
  if (!sound_start(m.cycles_per_slice)) {
    frame_end();
    std::fprintf(stderr, "%s: the capture device did not start\n", argv[0]);
    return 1;
  }
  std::printf("%s: %d minutes paced, sound device clock %.6f of the wall clock, target %d samples waiting\n",
              m.name, minutes, skew, sound_counts().target);
  std::printf("minute  slices/s  level min/mean/max  underruns  device gaps  made-taken  pitch Hz   duty   CPU %%\n");
  int phase = 0;
  double first_pitch = 0, last_pitch = 0;
  const double wall_start = seconds_of(CLOCK_MONOTONIC);
  for (int minute = 1; minute <= minutes; ++minute) {
    const double cpu0 = seconds_of(CLOCK_PROCESS_CPUTIME_ID), wall0 = seconds_of(CLOCK_MONOTONIC);
    // The low mark starts above any real level, so the first slice of the minute replaces it.
    int low = 1 << 30, high = 0;
    double level_sum = 0;
    const int slices = 60 * slices_per_second;
    for (int k = 0; k < slices; ++k) {
      frame_slice(m, phase, Pacing::paced);
      // Read after the slice has pushed its samples and the free stream buffers have been filled,
      // so this is what remains waiting in the FIFO.
      const int level = sound_counts().level;
      low = std::min(low, level);
      high = std::max(high, level);
      level_sum += level;
    }
    const double cpu = seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu0, wall = seconds_of(CLOCK_MONOTONIC) - wall0;
    const std::vector<int16_t> played = capture_sound::take_played();
    // The pitch from the minute's last ten seconds.
    const std::size_t ten = 10 * capture_sound::rate;
    // The min keeps the start of the tail inside the buffer when fewer than ten seconds of samples
    // were captured.
    const std::vector<int16_t> tail(played.end() - static_cast<long>(std::min(ten, played.size())), played.end());
    const Tone tone = measure_tone(tail, capture_sound::rate);
    if (minute == 1) first_pitch = tone.frequency;
    last_pitch = tone.frequency;
    // These counts are not reset between minutes: underruns and made-taken run on from the start
    // of the sound, while the level, slice rate and CPU columns cover this minute alone.
    const Sound_counts c = sound_counts();
    std::printf("%6d  %8.2f  %5d/%5.0f/%5d  %9ld  %11ld  %10lld  %8.3f  %5.3f  %5.2f\n", minute, slices / wall, low,
                level_sum / slices, high, c.underruns, capture_sound::starved(), c.made - c.taken, tone.frequency,
                tone.duty, 100 * cpu / wall);
    // Shows each row as its minute ends, even when the output goes to a file or pipe.
    std::fflush(stdout);
  }
  // Read before frame_end, which stops the sound; after that sound_counts returns empty counts.
  // The drift is relative to the first minute: 440.00 Hz going to 440.22 Hz prints as +0.0500 %.
  const Sound_counts c = sound_counts();
  std::printf("total: %.1f minutes, %lld samples made, %lld taken, %ld underruns, %ld overflows, %ld device gaps, "
              "pitch first minute %.3f Hz, last %.3f Hz (drift %+.4f %%)\n",
              (seconds_of(CLOCK_MONOTONIC) - wall_start) / 60, c.made, c.taken, c.underruns, c.overflows,
              capture_sound::starved(), first_pitch, last_pitch, 100 * (last_pitch - first_pitch) / first_pitch);
  frame_end();
  return 0;
}
