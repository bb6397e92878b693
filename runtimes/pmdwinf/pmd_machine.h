// SPDX-License-Identifier: GPL-2.0-or-later
// The PMD-85 machine inside pmdrun: memory map, ports, keyboard, screen and snapshot loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "machine.h"

// The 13312-byte ROM image embedded by the build: monitor, then the ROM module's contents.
extern const unsigned char PMD1ROM[13312];

// Keyboard column selected through port 0xF4 (0-15).
extern int ktab;
// ROM module address, set through ports 0xF9 (low) and 0xFA (high).
extern int rpoinlo, rpoinhi;
// Where the module's byte 0 lies in memory.
extern int rbeg;
// Outputs of the system PPI's port C; bit 2 drives the beeper.
extern int portc;

// Start-up: PC 0x8000, memory zeroed, every port reads 0xFF.
void pmd_setup();
void pmd_map_writes();
void pmd_copy_rom();

uint8_t read_in(uint16_t port);
void write_out(uint16_t port, uint8_t value);

void Drawline(int line, int blink);
void pmd_draw_lines(int blink);
void setpalette();

// Length of a complete ".snp" file: header, RAM and video RAM.
constexpr size_t snp_size = 512 + 0x8000 + 0x4000;

// Loads the snapshot; returns an empty string or a one-line error. A snapshot of another
// length than snp_size is loaded all the same, after snp_length_note on standard error.
std::string snp_load(const char *name, const char *own_name);

// What is said of a snapshot of `length` bytes; empty for snp_size.
std::string snp_length_note(size_t length);

// The machine with the screen mode of one build.
Machine pmd_machine(const Screen_mode &mode);
