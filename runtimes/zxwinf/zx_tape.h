// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in tape loader: the ROM's own LOAD "" typed at power-on, each call of its LD-BYTES
// routine (0x0556) answered at once with the next block of the tape instead of the tape signal.
#pragma once

#include <cstddef>
#include <string>

#include "formats/tap_format.h"
#include "z80.h"

// Puts `tape` in the deck of the machine whose memory (64 KB, ROM at 0x0000) is `memory`:
// the first two bytes of LD-BYTES are replaced by an OUT that the deck's port output handler
// takes, and every other port write goes on to `out`. Once the last block is loaded the ROM
// bytes are restored, so later loads find no tape, as on the machine. Returns an empty string,
// or why the ROM cannot load from the deck (its LD-BYTES is not where a 48K ROM has it).
std::string tape_insert(Tape tape, uint8_t *memory, z80_out_handler out);

// From power-on: lets the ROM start, types LOAD "" and runs slices of `cycles_per_slice` at
// full speed, one interrupt each, until the tape's last block is loaded (returning straight
// after that load when `stop_after_last`) or the program has asked for no block for ten
// emulated seconds. Returns an empty string or why the tape did not start.
std::string tape_run_in(int cycles_per_slice, bool stop_after_last);

// Blocks of the tape not loaded yet.
std::size_t tape_blocks_left();
