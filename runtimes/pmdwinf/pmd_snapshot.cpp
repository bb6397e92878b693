// Loader of ".snp" snapshots: a 512-byte header with the registers, 32 KB of RAM from 0x0000
// and 16 KB of video RAM; a short file reads as 0xFF beyond its end, and a length other than
// 49664 bytes is told on standard error.
#include <algorithm>
#include <cstdio>

#include "machine_state.h"
#include "pmd_machine.h"
#include "snapshot_source.h"

namespace {
constexpr int header_size = 512;

// Reads `size` bytes; those beyond the end of the file are 0xFF. Returns how many were read.
size_t read_padded(FILE *file, uint8_t *target, size_t size) {
  const size_t got = std::fread(target, 1, size, file);
  std::fill(target + got, target + size, 0xFF);
  return got;
}

// Counts the bytes left in `file`.
size_t count_rest(FILE *file) {
  char buffer[4096];
  size_t count = 0;
  while (const size_t got = std::fread(buffer, 1, sizeof buffer, file)) count += got;
  return count;
}

uint16_t word_at(const uint8_t *header, int offset) {
  return header[offset] | (header[offset + 1] << 8);
}
}  // namespace

std::string snp_load(const char *name, const char *own_name) {
  Snapshot_source source = open_snapshot(name, own_name, 'P');
  if (!source.file) return source.error;

  uint8_t *header = ROM;
  size_t length = read_padded(source.file, header, header_size);
  const std::pair<z80_register, int> fields[] = {{Z80_REG_AF, 0x13C}, {Z80_REG_BC, 0x144},
                                                 {Z80_REG_DE, 0x14C}, {Z80_REG_HL, 0x154},
                                                 {Z80_REG_SP, 0x15C}, {Z80_REG_PC, 0x164}};
  for (const auto &[reg, offset] : fields) z80_set_reg(reg, word_at(header, offset));

  length += read_padded(source.file, ROM, 0x8000);
  length += read_padded(source.file, ROM + 0xC000, 0x4000);
  length += count_rest(source.file);
  std::fclose(source.file);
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
