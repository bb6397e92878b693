// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up order, main loop and shutdown shared by every runtime.
#include "runtime.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "allegro_input_pump.h"
#include "allegro_pacer.h"
#include "allegro_window_wake.h"
#include "quit_request.h"
#include "machine_state.h"
#include "runtime_sound.h"
#include "screen_mode.h"
#include "self_path.h"
#include "startup_message.h"
#include "window_identity.h"
#include "window_scale.h"

namespace {
bool library_started = false;
bool pacer_running = false;
int picture_scale = 1;       // whole-pixel enlargement of a windowed picture
std::vector<uint8_t> shown;  // the picture last copied to the screen; empty before the first
std::vector<uint8_t> drawn_video;  // video memory when the picture was last drawn
int drawn_blink = 0;

// Tells whether anything the picture is drawn from changed since it was last drawn, and keeps it.
bool picture_inputs_changed(const Machine &m, int blink) {
  const uint8_t *video = ROM + m.video_start;
  const size_t size = static_cast<size_t>(m.video_size);
  const bool changed = shown.empty() || blink != drawn_blink || (m.picture_pending && m.picture_pending()) ||
                       drawn_video.size() != size || std::memcmp(drawn_video.data(), video, size) != 0;
  if (changed) {
    drawn_video.assign(video, video + size);
    drawn_blink = blink;
  }
  return changed;
}

// Compares the drawn picture with the one on the screen and keeps it as the shown one.
bool picture_changed(const Machine &m) {
  const size_t width = static_cast<size_t>(m.picture_width);
  bool changed = shown.empty();
  shown.resize(width * static_cast<size_t>(m.picture_height));
  for (int y = 0; y < m.picture_height; ++y) {
    uint8_t *last = shown.data() + width * static_cast<size_t>(y);
    if (!changed && std::memcmp(last, bmp->line[y], width) == 0) continue;
    std::memcpy(last, bmp->line[y], width);
    changed = true;
  }
  return changed;
}

void UpdateScreen(const Machine &m, int blink, Pacing pacing) {
  // A still picture costs neither drawing nor comparing: only its few inputs are compared.
  const bool redrawn = picture_inputs_changed(m, blink);
  if (redrawn) m.draw_lines(blink);
  // vsync() does not wait for a retrace on every platform, so the library's timer paces instead.
  if (pacing == Pacing::paced) pacer_wait();
  // An unchanged picture is not copied again: copying converts it and sends it to the display.
  if (!redrawn || !picture_changed(m)) return;
  if (picture_scale == 1)
    blit(bmp, screen, 0, 0, m.mode.ofsx, m.mode.ofsy, m.picture_width, m.picture_height);
  else
    stretch_blit(bmp, screen, 0, 0, m.picture_width, m.picture_height, m.mode.ofsx * picture_scale,
                 m.mode.ofsy * picture_scale, m.picture_width * picture_scale, m.picture_height * picture_scale);
  window_wake();
}
}  // namespace

void build_memory_map(const Machine &m) {
  shown.clear();
  z80_init_memmap();
  z80_map_fetch(0x0000, 0xFFFF, ROM);
  z80_add_read(0x0000, 0xFFFF, 0, ROM);
  m.map_writes();
  z80_set_in(m.read_in);
  z80_set_out(m.write_out);
  z80_end_memmap();
  z80_set_i8080(m.i8080);
  z80_reset();
}

std::string frame_start(const Machine &m, int argc, char **argv) {
  build_memory_map(m);
  m.setup();

  set_window_class(m.name);
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    return std::string("cannot start the graphics library: ") +
           (allegro_error[0] ? allegro_error : "no display available");
  library_started = true;
  set_gfx_mode(GFX_TEXT, 80, 25, 0, 0);
  std::fputs("Running process... Press ESC for quit.\n", stdout);
  std::fflush(stdout);

  m.copy_rom();

  if (install_keyboard() != 0) return "cannot install the keyboard driver";
  if (install_timer() != 0) return "cannot install the timer driver";
  // WINDOW_SCALE enlarges the windowed builds' window and picture as far as the desktop shows
  // them whole; full screens keep their mode.
  picture_scale = m.mode.fullscreen ? 1 : window_scale_fitting(m.mode.width, m.mode.height);
  Screen_mode mode = m.mode;
  mode.width *= picture_scale;
  mode.height *= picture_scale;
  std::string error = GRF(mode);
  if (!error.empty()) return error;
  watch_quit_requests();
  input_pump_take();
  m.setpalette();
  bmp = create_bitmap(m.bitmap_width, m.bitmap_height);
  clear_bitmap(bmp);
  if (!pacer_start(slices_per_second)) return "cannot start the frame timer";
  pacer_running = true;

  brzda = 0;
  const std::string own = self_path(argv[0]);
  error = m.load(argc > 1 ? argv[1] : nullptr, own.c_str());
  if (error.empty()) sound_start(m.cycles_per_slice);
  return error;
}

void frame_slice(const Machine &m, int &phase, Pacing pacing) {
  sound_slice(z80_emulate(m.cycles_per_slice));
  z80_raise_IRQ(0xFF);
  z80_lower_IRQ();
  if (m.check_keys) m.check_keys();
  if (++brzda > 0) {
    brzda = 0;
    UpdateScreen(m, phase < m.flash_on ? 1 : 0, pacing);
  }
  phase = (phase + 1) % m.flash_cycle;
  input_pump_run();
}

void frame_end() {
  sound_stop();
  input_pump_release();
  if (pacer_running) pacer_stop();
  pacer_running = false;
  if (bmp) destroy_bitmap(bmp);
  bmp = nullptr;
  // The keyboard goes before the graphics mode. Under Windows, restoring the window releases the
  // DirectInput keyboard on the window thread, and so does each focus switch the restore causes;
  // under Wine such a release, racing the keyboard's removal, now and then waited for good.
  remove_keyboard();
  if (library_started) set_gfx_mode(GFX_TEXT, 80, 25, 0, 0);
}

int run_runtime(const Machine &m, int argc, char **argv) {
  const std::string error = frame_start(m, argc, argv);
  if (!error.empty()) {
    frame_end();
    report_startup_error(m.name, error);
    return 1;
  }
  int phase = 0;
  // The window's close button ends the run as ESC does.
  while (!key[KEY_ESC] && !quit_requested()) frame_slice(m, phase, Pacing::paced);
  frame_end();
  return 0;
}
