// Benchmark: host CPU time per emulated second of zxrun's machine, at full speed and paced,
// with the measured slice rate. Needs a display. Usage: zxrun-bench <snapshot> [seconds]
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "runtime.h"
#include "zx_machine.h"

namespace {
double seconds_of(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void measure(const Machine &m, const char *label, Pacing pacing, int slices) {
  int phase = 0;
  const double cpu0 = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
  const double wall0 = seconds_of(CLOCK_MONOTONIC);
  for (int i = 0; i < slices; ++i) frame_slice(m, phase, pacing);
  const double cpu = seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  const double wall = seconds_of(CLOCK_MONOTONIC) - wall0;
  const double emulated = static_cast<double>(slices) / slices_per_second;
  std::printf("%-10s %6.1f ms CPU per emulated second (%5.2f %% of one core), %7.1f slices/s\n", label,
              1000.0 * cpu / emulated, 100.0 * cpu / wall, slices / wall);
}
}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zxrun-bench <snapshot> [seconds]\n");
    return 2;
  }
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const Machine m = zx_machine(Screen_mode{false, 320, 200, 0, 0});
  const std::string error = frame_start(m, 2, argv);
  if (!error.empty()) {
    frame_end();
    std::fprintf(stderr, "zxrun-bench: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d emulated seconds each, %d Z80 cycles and one screen per slice\n", seconds,
              m.cycles_per_slice);
  measure(m, "full speed", Pacing::full_speed, seconds * slices_per_second);
  measure(m, "paced", Pacing::paced, seconds * slices_per_second);
  frame_end();
  return 0;
}
END_OF_MAIN()
