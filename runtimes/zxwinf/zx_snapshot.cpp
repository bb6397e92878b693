// Loader of ".SNA" snapshots: the 27-byte register header, then RAM from 0x4000; PC comes off the stack.
#include <cstdio>

#include "machine_state.h"
#include "snapshot_source.h"
#include "zx_machine.h"

namespace {
constexpr int header_size = 27;

uint16_t word_at(const uint8_t *header, int offset) {
  return header[offset] | (header[offset + 1] << 8);
}
}  // namespace

std::string sna_load(const char *name, const char *own_name) {
  oldbord = 77;  // no colour has this value, so the first slice draws the border
  Snapshot_source source = open_snapshot(name, own_name, 'A');
  if (!source.file) return source.error;

  uint8_t h[header_size];
  const size_t got = std::fread(h, 1, header_size, source.file);
  if (got < header_size) {
    std::fclose(source.file);
    return "snapshot is " + std::to_string(got) + " bytes, shorter than its 27-byte header";
  }
  z80_set_reg(Z80_REG_IR, h[0] << 8 | h[20]);
  z80_set_reg(Z80_REG_HL2, word_at(h, 1));
  z80_set_reg(Z80_REG_DE2, word_at(h, 3));
  z80_set_reg(Z80_REG_BC2, word_at(h, 5));
  z80_set_reg(Z80_REG_AF2, word_at(h, 7));
  z80_set_reg(Z80_REG_HL, word_at(h, 9));
  z80_set_reg(Z80_REG_DE, word_at(h, 11));
  z80_set_reg(Z80_REG_BC, word_at(h, 13));
  z80_set_reg(Z80_REG_IY, word_at(h, 15));
  z80_set_reg(Z80_REG_IX, word_at(h, 17));
  const uint16_t iff = (h[19] & 0x04) ? 1 : 0;
  z80_set_reg(Z80_REG_IFF1, iff);
  z80_set_reg(Z80_REG_IFF2, iff);
  z80_set_reg(Z80_REG_AF, word_at(h, 21));
  z80_set_reg(Z80_REG_IM, h[25]);
  write_out(0xFE, h[26]);

  std::fread(ROM + 0x4000, 1, 0x10000 - 0x4000, source.file);

  const uint16_t sp = word_at(h, 23);
  z80_set_reg(Z80_REG_PC, ROM[sp] | ROM[static_cast<uint16_t>(sp + 1)] << 8);
  z80_set_reg(Z80_REG_SP, static_cast<uint16_t>(sp + 2));
  std::fclose(source.file);
  return {};
}
