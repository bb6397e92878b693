// SPDX-License-Identifier: GPL-2.0-or-later
// The ZX Spectrum 48K machine inside zxrun: memory map, ports, keyboard, screen and snapshot loader.
#pragma once

#include <cstdint>
#include <string>

#include "machine.h"

// The 16384-byte ROM image embedded by the build.
extern const unsigned char ZXROM[16384];

// Colour index (0-15) of ink and paper per attribute byte; FLASH entries hold them swapped.
extern uint8_t ink_color[256];
extern uint8_t paper_color[256];
// For each display line, the 32-byte row of the screen bitmap holding it.
extern uint8_t scans[192];
// Border colour last drawn and last set.
extern int oldbord, newbord;

// Start-up tables: INTABLE, the colour tables and `scans`.
void zx_setup();
void zx_map_writes();
void zx_copy_rom();
void zx_build_screen_tables();

uint8_t read_in(uint16_t port);
void write_out(uint16_t port, uint8_t value);
void CheckKeys();

void Drawline(int y, int row, int flash);
// True while a new border colour waits to be drawn.
bool zx_border_pending();
void zx_draw_lines(int flash);
void setpalette();

// Processor clock cycles of one slice.
constexpr int zx_cycles_per_slice = 70000;

// Loads the snapshot; returns an empty string or a one-line error. The appended snapshot is a
// ".SNA" loaded as far as it goes; a named file is loaded by its kind (zx_format_of) and
// refused, its name first in the message, when it is not one.
std::string sna_load(const char *name, const char *own_name);

// The machine with the screen mode of one build.
Machine zx_machine(const Screen_mode &mode);
