// SPDX-License-Identifier: GPL-2.0-or-later
// Benchmark of a runtime's machine: each measure restarts the machine from a snapshot and runs
// its slices through the frame, reporting process CPU time (the graphics library's own threads
// included) per emulated second and the slice rate.
#include "runtime_bench.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "capture_sound.h"
#include "runtime.h"
#include "runtime_sound.h"

namespace {
double seconds_of(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

bool restart(const Machine &m, const char *snapshot) {
  build_memory_map(m);
  m.setup();
  m.copy_rom();
  const std::string error = m.load(snapshot, "");
  if (error.empty()) return true;
  std::fprintf(stderr, "%s-bench: %s\n", m.name, error.c_str());
  return false;
}

// Runs `slices` slices after two unmeasured seconds, in which the window settles and the
// snapshot's program gets past its start.
void measure(const Machine &m, const char *label, Pacing pacing, int slices) {
  int phase = 0;
  for (int i = 0; i < 2 * slices_per_second; ++i) frame_slice(m, phase, Pacing::paced);
  const double cpu0 = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
  const double own0 = seconds_of(CLOCK_THREAD_CPUTIME_ID);
  const double wall0 = seconds_of(CLOCK_MONOTONIC);
  for (int i = 0; i < slices; ++i) frame_slice(m, phase, pacing);
  const double cpu = seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  const double own = seconds_of(CLOCK_THREAD_CPUTIME_ID) - own0;
  const double wall = seconds_of(CLOCK_MONOTONIC) - wall0;
  const double emulated = static_cast<double>(slices) / slices_per_second;
  std::printf("%-13s %7.1f ms CPU per emulated second (%6.2f %% of one core; emulation, drawing and "
              "copying %6.2f %%), %7.1f slices/s\n",
              label, 1000.0 * cpu / emulated, 100.0 * cpu / wall, 100.0 * own / wall, slices / wall);
}
}  // namespace

int run_runtime_bench(const Machine &m, int argc, char **argv) {
  const bool capture = argc > 1 && std::string(argv[1]) == "--capture-sound";
  if (capture) {
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s [--capture-sound] <moving snapshot> <still snapshot> [seconds]\n", argv[0]);
    return 2;
  }
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
  const std::string error = frame_start(m, 2, argv);
  if (!error.empty()) {
    frame_end();
    std::fprintf(stderr, "%s-bench: %s\n", m.name, error.c_str());
    return 1;
  }
  if (capture) {
    sound_stop();
    capture_sound::register_driver(capture_sound::Clock::wall);
    sound_start(m.cycles_per_slice);
  }
  const Sound_counts sound = sound_counts();
  std::printf("%s: %d emulated seconds each, %d cycles and one screen per slice; sound %s\n", m.name, seconds,
              m.cycles_per_slice, sound.playing ? (capture ? "on, capture device" : "on") : "off");
  const int slices = seconds * slices_per_second;
  // Full speed last: the library's display thread is still busy with its pictures for a while after.
  bool ok = restart(m, argv[2]);
  if (ok) measure(m, "paced still", Pacing::paced, slices);
  if (ok && (ok = restart(m, argv[1]))) measure(m, "paced moving", Pacing::paced, slices);
  if (ok && (ok = restart(m, argv[1]))) measure(m, "full speed", Pacing::full_speed, slices);
  frame_end();
  return ok ? 0 : 1;
}
