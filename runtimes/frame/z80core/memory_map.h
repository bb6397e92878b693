// SPDX-License-Identifier: GPL-2.0-or-later
// Memory map of the core: 256-byte page tables over direct memory ranges for
// opcode fetches, data reads and data writes.
#pragma once

#include <cstdint>

namespace {

enum class MapKind { Fetch, Read, Write };

struct MapRange {
  uint16_t start, end;
  uint8_t *memory;  // byte for `start`
};

constexpr int kMaxRanges = 64;
constexpr int kPages = 256;

// One kind of access: a page whose every byte lies in one range points
// straight at its memory (offset so that page[p][addr & 0xFF] is the byte);
// a page shared by ranges or only partly covered is null and resolved from
// the range list, in which later ranges win. Unmapped pages point at a
// dummy page: reads give 0xFF, writes are dropped.
struct MapTable {
  uint8_t *page[kPages];
  MapRange ranges[kMaxRanges];
  int count;
};

struct Memory {
  MapTable fetch, read, write;
  uint8_t open_bus[256];  // reads from unmapped pages; refilled before use
  uint8_t sink[256];      // writes to unmapped pages land here
  const uint8_t *flat;    // non-null when fetch and read are one 64 KB block
  bool ready;
};

Memory mem;

MapTable &table_of(MapKind kind) {
  return kind == MapKind::Fetch ? mem.fetch : kind == MapKind::Read ? mem.read : mem.write;
}

void memory_clear() {
  for (uint8_t &v : mem.open_bus) v = 0xFF;
  for (MapKind kind : {MapKind::Fetch, MapKind::Read, MapKind::Write}) {
    MapTable &t = table_of(kind);
    t.count = 0;
    for (uint8_t *&p : t.page) p = kind == MapKind::Write ? mem.sink : mem.open_bus;
  }
  mem.flat = nullptr;
  mem.ready = true;
}

void update_flat() {
  const uint8_t *base = mem.fetch.page[0];
  mem.flat = nullptr;
  if (!base || base == mem.open_bus) return;
  for (int p = 0; p < kPages; ++p)
    if (mem.fetch.page[p] != base + p * 256 || mem.read.page[p] != base + p * 256) return;
  mem.flat = base;
}

void memory_add(MapKind kind, uint16_t start, uint16_t end, uint8_t *memory) {
  if (!mem.ready) memory_clear();
  MapTable &t = table_of(kind);
  if (end < start || !memory || t.count == kMaxRanges) return;
  t.ranges[t.count++] = MapRange{start, end, memory};
  for (int p = start >> 8; p <= end >> 8; ++p) {
    unsigned first = static_cast<unsigned>(p) << 8;
    bool whole = first >= start && first + 255 <= end;
    t.page[p] = whole ? memory + (first - start) : nullptr;
  }
  update_flat();
}

const MapRange *find_range(const MapTable &t, uint16_t addr) {
  for (int i = t.count - 1; i >= 0; --i)
    if (addr >= t.ranges[i].start && addr <= t.ranges[i].end) return &t.ranges[i];
  return nullptr;
}

[[gnu::noinline]] uint8_t read_shared_page(const MapTable &t, uint16_t addr) {
  const MapRange *r = find_range(t, addr);
  return r ? r->memory[addr - r->start] : 0xFF;
}

[[gnu::noinline]] void write_shared_page(uint16_t addr, uint8_t value) {
  const MapRange *r = find_range(mem.write, addr);
  if (r) r->memory[addr - r->start] = value;
}

inline uint8_t memory_read(uint16_t addr) {
  const uint8_t *p = mem.read.page[addr >> 8];
  return p ? p[addr & 0xFF] : read_shared_page(mem.read, addr);
}

inline uint8_t memory_fetch(uint16_t addr) {
  const uint8_t *p = mem.fetch.page[addr >> 8];
  return p ? p[addr & 0xFF] : read_shared_page(mem.fetch, addr);
}

inline void memory_write(uint16_t addr, uint8_t value) {
  uint8_t *p = mem.write.page[addr >> 8];
  if (p)
    p[addr & 0xFF] = value;
  else
    write_shared_page(addr, value);
}

inline const uint8_t *memory_flat() { return mem.flat; }

}  // namespace
