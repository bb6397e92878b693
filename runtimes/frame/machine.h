// SPDX-License-Identifier: GPL-2.0-or-later
// What a machine gives the runtime frame: its constants, its build's screen mode and its handlers.
#pragma once

#include <string>

#include "z80.h"

// Graphics mode of one build and where the picture goes on the screen.
struct Screen_mode {
  bool fullscreen;
  int width, height;  // screen size asked of the library
  int ofsx, ofsy;     // where the picture is copied to
};

struct Machine {
  const char *name;          // program name, used in messages
  bool i8080;                // the processor is an 8080: the core runs in its 8080 mode
  int cycles_per_slice;      // processor clock cycles emulated per slice
  int flash_cycle;           // slices per flash cycle
  int flash_on;              // the blink flag is on while the phase is below this
  int bitmap_width, bitmap_height;    // size of `bmp`
  int picture_width, picture_height;  // part of `bmp` copied to the screen
  Screen_mode mode;

  void (*map_writes)();      // the machine's z80_add_write ranges
  void (*setup)();           // tables and memory before the library starts
  void (*copy_rom)();        // ROM image into its place in `ROM`
  z80_in_handler read_in;
  z80_out_handler write_out;
  void (*setpalette)();
  void (*check_keys)();      // samples the keyboard once per slice; may be null
  void (*draw_lines)(int blink);  // draws every display line into `bmp`
  // What the picture is drawn from besides the blink flag: the frame redraws only when it changed.
  uint16_t video_start;      // first byte of the video memory in `ROM`
  int video_size;            // its length in bytes
  bool (*picture_pending)();  // a change held outside video memory is not drawn yet; may be null
  // Finds and loads the snapshot; returns an empty string or a one-line error.
  std::string (*load)(const char *name, const char *own_name);
};
