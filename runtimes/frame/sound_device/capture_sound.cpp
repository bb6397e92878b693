// SPDX-License-Identifier: GPL-2.0-or-later
// The capture driver: Allegro's mixer does the mixing; the device position follows the chosen
// clock, and a period is mixed whenever the device buffer has room for one.
#include "capture_sound.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <chrono>
#include <utility>

namespace capture_sound {
namespace {
constexpr int device_periods = 5;
constexpr int driver_id = AL_ID('C', 'A', 'P', 'T');

Clock clock_kind = Clock::advanced;
double clock_skew = 1.0;
double advanced_seconds = 0.0;
double advanced_at_start = 0.0;
bool running = false;  // the device plays from its first period on, as ALSA starts then
std::chrono::steady_clock::time_point started;
long long written = 0;  // samples handed to the device
long long consumed = 0;  // samples the device has played or found missing
long starved_count = 0;
std::vector<int16_t> kept;
int16_t mixed[2 * period];  // stereo, as the library's high-quality mixing writes

double seconds_playing() {
  if (!running) return 0.0;
  if (clock_kind == Clock::advanced) return advanced_seconds - advanced_at_start;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * clock_skew;
}

// The device plays up to its clock: what was written is kept, what was missing starved it.
void play_to_now() {
  const long long due = static_cast<long long>(seconds_playing() * rate);
  if (due <= consumed) return;
  if (due > written) {
    ++starved_count;
    written = due;  // the device played silence meanwhile
  }
  consumed = due;
}

void update(int) {
  play_to_now();
  if (written - consumed > (device_periods - 1) * period) return;
  _mix_some_samples(reinterpret_cast<uintptr_t>(mixed), 0, TRUE);
  if (!running) {
    running = true;
    started = std::chrono::steady_clock::now();
    advanced_at_start = advanced_seconds;
  }
  for (int k = 0; k < period; ++k) kept.push_back(mixed[2 * k]);  // the left channel
  written += period;
}

int detect(int input) { return input ? FALSE : TRUE; }

int init(int input, int voices);
void shutdown(int input);
int buffer_size() { return period; }

DIGI_DRIVER driver = {
    driver_id, empty_string, empty_string, "Capture", 0, 0, MIXER_MAX_SFX, MIXER_DEF_SFX,
    detect, init, shutdown, nullptr, nullptr,
    nullptr, nullptr, buffer_size, _mixer_init_voice, _mixer_release_voice, _mixer_start_voice,
    _mixer_stop_voice, _mixer_loop_voice, _mixer_get_position, _mixer_set_position,
    _mixer_get_volume, _mixer_set_volume, _mixer_ramp_volume, _mixer_stop_volume_ramp,
    _mixer_get_frequency, _mixer_set_frequency, _mixer_sweep_frequency, _mixer_stop_frequency_sweep,
    _mixer_get_pan, _mixer_set_pan, _mixer_sweep_pan, _mixer_stop_pan_sweep,
    _mixer_set_echo, _mixer_set_tremolo, _mixer_set_vibrato,
    0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr};

int init(int input, int voices) {
  if (input) return -1;
  driver.voices = voices;
  if (_mixer_init(2 * period, rate, TRUE, TRUE, &driver.voices) != 0) return -1;
  kept.clear();
  written = consumed = 0;
  starved_count = 0;
  advanced_seconds = 0.0;
  running = false;
  _unix_bg_man->register_func(update);
  return 0;
}

void shutdown(int input) {
  if (input) return;
  _unix_bg_man->unregister_func(update);
  _mixer_exit();
}
}  // namespace

void register_driver(Clock clock, double skew) {
  clock_kind = clock;
  clock_skew = skew;
  _unix_register_digi_driver(driver_id, &driver, TRUE, TRUE);
}

void advance(double seconds) { advanced_seconds += seconds; }

const std::vector<int16_t> &played() { return kept; }

std::vector<int16_t> take_played() { return std::exchange(kept, {}); }

long starved() { return starved_count; }

}  // namespace capture_sound
