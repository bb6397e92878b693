// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up and shut-down of the library, the resources and the work bitmaps.
#include "hardware.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "allegro_pacer.h"
#include "allegro_window_wake.h"
#include "quit_request.h"
#include "startup_message.h"
#include "window_identity.h"
#include "datafile_check.h"
#include "game_state.h"
#include "jpegd.h"
#include "palette_preparation.h"
#include "primitives.h"
#include "resources.h"
#include "window_scaling.h"

namespace nirk {

namespace {

constexpr int frames_per_second = 70;

BITMAP *copy_of(const void *picture) {
  BITMAP *bmp = create_bitmap(320, 200);
  blit(static_cast<BITMAP *>(const_cast<void *>(picture)), bmp, 0, 0, 0, 0, 320, 200);
  return bmp;
}

// The end of a frame: the picture into the window, then the wait for the next one.
void frame_wait() {
  scaling_present();
  window_wake();
  pacer_wait();
}

bool fail(const std::string &why) {
  closehardware();
  report_startup_error("nirk", why);
  return false;
}

BITMAP *load_picture(const char *object, RGB *palette, int height) {
  BITMAP *bmp = load_jpeg(object, palette);
  if (bmp != nullptr && (bmp->w != 320 || bmp->h != height)) {
    destroy_bitmap(bmp);
    return nullptr;
  }
  return bmp;
}

void destroy(BITMAP *&bmp) {
  if (bmp != nullptr) destroy_bitmap(bmp);
  bmp = nullptr;
}

// Message colour, freed reserved colours, the strip cut into its nine pictures, items on the sheet.
void prepare_bitmaps(BITMAP *strip) {
  poz = create_bitmap(16, 16);
  pozmask = create_bitmap(16, 16);
  fig = create_bitmap(16, 16);
  vram = create_bitmap(320, 200);
  vram2 = create_bitmap(320, 240);
  vrammask = create_bitmap(320, 200);
  cls();
  BITMAP **const cut[9] = {&m, &pbe, &pstav, &p1, &p2, &p3, &p4, &p5, &p6};
  for (BITMAP **b : cut) *b = create_bitmap(320, 200);
  pz = create_bitmap(320, 200);

  free_reserved_colours(strip, pal);
  for (int i = 0; i < 9; i++) blit(strip, *cut[i], 0, 200 * i, 0, 0, 320, 200);
  blit(keys, m, 128, 80, 128, 80, 112, 16);
}

}  // namespace

std::string load_resources() {
  const std::string path = data_file_path();
  if (std::string problem = datafile_damage(path); !problem.empty()) return problem;
  datafile = load_datafile(path.c_str());
  if (datafile == nullptr) return "cannot load " + path;
  if (std::string problem = datafile_problem(datafile); !problem.empty()) return problem;

  mess = copy_of(datafile[res_mess].dat);
  keys = copy_of(datafile[res_keys].dat);
  mint = static_cast<MIDI *>(datafile[res_mint].dat);
  mgov = static_cast<MIDI *>(datafile[res_mgov].dat);
  mcon = static_cast<MIDI *>(datafile[res_mcon].dat);
  mgam = static_cast<MIDI *>(datafile[res_mgam].dat);

  BITMAP *strip = load_picture((path + strip_object).c_str(), pal, 1800);
  if (strip == nullptr) return "cannot read the 320 x 1800 picture " + path + strip_object;

  if (int colour = message_colour(pal); colour >= 0) paint_message(mess, colour, letter_colour(pal));

  bintro = load_picture((path + intro_object).c_str(), intropal, 400);
  if (bintro == nullptr) {
    destroy_bitmap(strip);
    return "cannot read the 320 x 400 picture " + path + intro_object;
  }
  set_palette(pal);

  prepare_bitmaps(strip);
  destroy_bitmap(strip);
  return {};
}

bool inithardware() {
  // A damaged file is refused before anything opens, so that the message needs no display.
  if (std::string problem = datafile_damage(data_file_path()); !problem.empty()) {
    report_startup_error("nirk", problem);
    return false;
  }
  set_window_class("nirk");
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
    return fail(std::string("cannot start the display") + (allegro_error[0] ? std::string(": ") + allegro_error : ""));
  set_window_title("Nirk");
  install_timer();
  install_keyboard();
  install_joystick(JOY_TYPE_AUTODETECT);
  if (initgraph() != 0) return fail(std::string("cannot open a 320 x 240 graphics mode: ") + allegro_error);
  watch_quit_requests();
  set_color_depth(8);
  if (!pacer_start(frames_per_second)) return fail("cannot start the frame timer");
  vsync_wait = frame_wait;

  zvuk = true;
  if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, "") != 0)
    zvuk = false;
  else
    set_volume(255, 128);

  if (std::string problem = load_resources(); !problem.empty()) return fail(problem);
  hold_screen();
  return true;
}

void unload_resources() {
  BITMAP **const all[] = {&mess, &keys, &m,  &pbe,  &pstav,    &p1,    &p2,  &p3,     &p4,      &p5,
                          &p6,   &pz,   &vram, &vrammask, &vram2, &poz, &pozmask, &fig, &bintro};
  for (BITMAP **b : all) destroy(*b);
  if (datafile != nullptr) unload_datafile(datafile);
  datafile = nullptr;
}

void closehardware() {
  free_screen();
  scaling_stop();
  unload_resources();
  // The keyboard goes before the graphics mode, as in the runtimes: under Wine a DirectInput
  // release that restoring the window schedules on the window thread could race its removal.
  remove_keyboard();
  allegro_exit();
}

}  // namespace nirk
