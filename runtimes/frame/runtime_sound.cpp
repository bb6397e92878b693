// SPDX-License-Identifier: GPL-2.0-or-later
// Beeper events of one slice → Beeper_synth → Sound_fifo → the AUDIOSTREAM's buffers.
#include "runtime_sound.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "beeper_synth.h"
#include "runtime.h"
#include "sound_fifo.h"
#include "z80.h"

#if defined(ALLEGRO_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
constexpr int stream_buffer = 1024;  // samples per stream buffer
// A sound device fills its buffer at the start faster than it plays (ALSA's five periods):
// silence covers that, or the first seconds would run dry.
constexpr int device_fill = 5 * stream_buffer;
constexpr int largest_events = 16384;  // level changes kept per slice (one OUT takes 11 T-states)

struct Event {
  int cycle;
  int level;
};

bool playing = false;
int rate = 0;
int nominal_cycles = 0;
AUDIOSTREAM *stream = nullptr;
std::unique_ptr<Beeper_synth> synth;
std::unique_ptr<Sound_fifo> fifo;
Event events[largest_events];
int event_count = 0;
int last_level = 0;
double slice_start = 0.0;  // where the next slice starts, in samples after the next one rendered

// Sound drivers that find no device report it on standard error: quiet while they look.
int install_sound_quietly() {
#if defined(ALLEGRO_UNIX)
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDERR_FILENO);
  const int result = install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
  if (saved >= 0) dup2(saved, STDERR_FILENO);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  return result;
#else
  return install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
#endif
}

void feed_stream() {
  while (void *buffer = get_audio_stream_buffer(stream)) {
    int16_t samples[stream_buffer];
    fifo->pull(samples, stream_buffer);
    auto *out = static_cast<uint16_t *>(buffer);  // the library's 16-bit samples are unsigned
    for (int k = 0; k < stream_buffer; ++k) out[k] = static_cast<uint16_t>(samples[k] + 0x8000);
    free_audio_stream_buffer(stream);
  }
}
}  // namespace

void sound_beeper(int level) {
  if (!playing || level == last_level || event_count == largest_events) return;
  last_level = level;
  events[event_count++] = {z80_get_cycles_elapsed(), level};
}

bool sound_start(int cycles_per_slice) {
  const char *setting = std::getenv("RUNTIME_SOUND");
  if (setting && std::strcmp(setting, "0") == 0) return false;
  if (install_sound_quietly() != 0 || digi_card == DIGI_NONE) {
    remove_sound();
    return false;
  }
  rate = get_mixer_frequency();
  stream = rate > 0 ? play_audio_stream(stream_buffer, 16, FALSE, rate, 255, 128) : nullptr;
  if (!stream) {
    remove_sound();
    return false;
  }
  nominal_cycles = cycles_per_slice;
  synth = std::make_unique<Beeper_synth>(rate);
  fifo = std::make_unique<Sound_fifo>(rate, slices_per_second, stream_buffer, device_fill);
  event_count = 0;
  last_level = 0;
  slice_start = 0.0;
  playing = true;
  return true;
}

void sound_slice(int cycles) {
  if (!playing) return;
  if (cycles <= 0) cycles = nominal_cycles;
  // Output time follows the T-states at one rate across slices, whose T-states differ by the
  // last instruction's overrun, and a slice starts between two samples: no jump in between.
  const double samples_per_cycle = fifo->span_of_next_slice() / nominal_cycles;
  const double span = cycles * samples_per_cycle;
  for (int k = 0; k < event_count; ++k)
    synth->step(slice_start + events[k].cycle * samples_per_cycle, events[k].level);
  event_count = 0;
  const int count = static_cast<int>(slice_start + span);
  slice_start += span - count;
  static int16_t samples[Beeper_synth::longest_render];
  synth->render(samples, count);
  fifo->push(samples, count);
  feed_stream();
}

void sound_stop() {
  if (!playing) return;
  playing = false;
  stop_audio_stream(stream);
  stream = nullptr;
  remove_sound();
  synth.reset();
  fifo.reset();
}

Sound_counts sound_counts() {
  if (!playing) return {};
  const Sound_fifo::Counts c = fifo->counts();
  return {true, rate, c.made, c.taken, c.underruns, c.overflows, c.level, c.target};
}
