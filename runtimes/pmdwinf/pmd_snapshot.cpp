// SPDX-License-Identifier: GPL-2.0-or-later
// Loader of ".snp" snapshots: a 512-byte header with the registers, 32 KB of RAM from 0x0000
// and 16 KB of video RAM. The appended snapshot reads as 0xFF beyond its end, and a length
// other than 49664 bytes is told on standard error; a named file of another length is refused.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "machine_state.h"
#include "pmd_machine.h"
#include "snapshot_source.h"

namespace {
constexpr size_t header_size = 512;

// Counts the bytes left in `file`.
size_t count_rest(FILE *file) {
  char buffer[4096];
  size_t count = 0;
  while (const size_t got = std::fread(buffer, 1, sizeof buffer, file)) count += got;
  return count;
}

uint16_t word_at(const uint8_t *header, size_t offset) {
  return header[offset] | (header[offset + 1] << 8);
}

// Header registers, RAM and video RAM from a whole snapshot's bytes.
void load(const uint8_t *snapshot) {
  const std::pair<z80_register, size_t> fields[] = {{Z80_REG_AF, 0x13C}, {Z80_REG_BC, 0x144},
                                                    {Z80_REG_DE, 0x14C}, {Z80_REG_HL, 0x154},
                                                    {Z80_REG_SP, 0x15C}, {Z80_REG_PC, 0x164}};
  for (const auto &[reg, offset] : fields) z80_set_reg(reg, word_at(snapshot, offset));
  std::copy_n(snapshot + header_size, 0x8000, ROM);
  std::copy_n(snapshot + header_size + 0x8000, 0x4000, ROM + 0xC000);
}
}  // namespace

std::string snp_load(const char *name, const char *own_name) {
  Snapshot_source source = open_snapshot(name, own_name, 'P');
  if (!source.file) return source.error;
  std::vector<uint8_t> snapshot(snp_size, 0xFF);
  const size_t length = std::fread(snapshot.data(), 1, snp_size, source.file) + count_rest(source.file);
  std::fclose(source.file);
  if (!source.appended && length != snp_size)
    return std::string(name) + " is " + std::to_string(length) + " bytes, a .snp is " + std::to_string(snp_size);
  load(snapshot.data());
  const std::string note = snp_length_note(length);
  if (!note.empty()) std::fprintf(stderr, "pmdrun: %s\n", note.c_str());
  return {};
}

std::string snp_length_note(size_t length) {
  const std::string told = "snapshot is " + std::to_string(length) + " bytes, expected " + std::to_string(snp_size);
  if (length < snp_size) return told + "; the rest reads as FF";
  if (length > snp_size) return told + "; the bytes after them are not used";
  return {};
}
