// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a CP/M .COM test program (zexdoc, zexall, the 8080 exercisers) on the core with a minimal
// BDOS: console output only, through port traps whose cost is subtracted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BdosCall {
  long long tstates;  // when the call reached 0005h (CALL counted, RET not)
  std::string text;   // what it printed
};

struct CpmRun {
  std::string output;                  // console text, CP/M line ends kept
  long long tstates = 0;               // from the first instruction to the final JP 0
  std::vector<BdosCall> bdos_calls;
  bool finished = false;               // false when stopped by the budget or an unknown BDOS call
};

// Reads a .COM file; returns an empty vector when it cannot be read.
std::vector<uint8_t> load_com_file(const std::string &path);

// Runs the program from 0100h until it jumps to 0000h or `budget` T-states
// (when positive) have passed; `i8080` runs the core in its 8080 mode.
CpmRun run_cpm_program(const std::vector<uint8_t> &program, long long budget = 0, bool i8080 = false);
