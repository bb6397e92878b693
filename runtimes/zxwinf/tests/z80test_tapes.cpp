// SPDX-License-Identifier: GPL-2.0-or-later
// z80test's tapes on the whole machine, headless: each is loaded by the built-in tape loader as
// zxrun loads a named ".tap" and run at full speed to its result, its lines read back from the
// screen in the ROM's characters. The state just after loading is then written as ".SNA",
// ".z80" (versions 1 to 3) and ".szx", and each file, loaded as zxrun loads it, shows the same
// screen after the same slices as the tape's own run.
// Usage: z80test_tapes <folder of the tapes>; exit code 0, 1 on a fault, 77 without the tapes.
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "formats/sna_format.h"
#include "formats/szx_format.h"
#include "formats/z80_format.h"
#include "machine_state.h"
#include "runtime.h"
#include "zx_core_state.h"
#include "zx_machine.h"

namespace {
namespace fs = std::filesystem;

const Machine zx = zx_machine(Screen_mode{false, 320, 200, 0, 0});
constexpr uint16_t scr_ct = 0x5C8C;  // lines the ROM prints before it asks "Scroll?"
constexpr int compared_slices = 300;
constexpr int longest_run = 20000;

void power_on() {
  std::fill(ROM, ROM + 65536, 0);
  oldbord = newbord = 0;
  zx_setup();
  build_memory_map(zx);
  zx_copy_rom();
}

// One slice as zxrun runs it, the ROM kept from stopping at "Scroll?".
void slice(int &phase) {
  ROM[scr_ct] = 0xFF;
  frame_slice(zx, phase, Pacing::full_speed);
}

long font_offset() {
  for (int i = 0; i + 6 <= 16384; ++i)
    if (ZXROM[i] == 0x21 && ZXROM[i + 3] == 0x22 && ZXROM[i + 4] == 0x36 && ZXROM[i + 5] == 0x5C)
      return (ZXROM[i + 1] | ZXROM[i + 2] << 8) + 256;
  return -1;
}

// Text row `row` of the screen, '?' where a cell holds no character of the ROM's set.
std::string row_text(int row) {
  static const long font = font_offset();
  std::string text;
  for (int column = 0; column < 32; ++column) {
    char found = '?';
    for (int c = 32; c < 128 && found == '?'; ++c) {
      bool same = true;
      for (int line = 0; line < 8 && same; ++line) {
        const int y = row * 8 + line;
        same = ROM[0x4000 | (y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2 | column] == ZXROM[font + (c - 32) * 8 + line];
      }
      if (same) found = static_cast<char>(c);
    }
    text += found;
  }
  return text;
}

std::vector<uint8_t> screen_bytes() { return {ROM + 0x4000, ROM + 0x5B00}; }

bool write_file(const fs::path &path, const Bytes &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A test whose result depends on what a port reads: the machine's ports are not a real
// Spectrum's (its EAR bit reads 1), so z80test's expected values do not apply to them.
bool reads_ports(const std::string &line) {
  const std::string name = line.substr(4, 10);
  return name.rfind("IN ", 0) == 0 || name.rfind("INI", 0) == 0 || name.rfind("IND", 0) == 0;
}

bool check_tape(const fs::path &tape, const fs::path &work) {
  const std::string name = tape.stem().string();
  power_on();
  const std::string error = sna_load(tape.c_str(), "/nonexistent/own-executable");
  if (!error.empty()) {
    std::printf("FAIL %s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  const Zx_state loaded = zx_saved_state(ROM, newbord);
  int phase = 0;
  for (int k = 0; k < compared_slices; ++k) slice(phase);
  const std::vector<uint8_t> reference = screen_bytes();
  const std::string title = row_text(0);

  // On to the result, gathering every finished line of the report as it scrolls by.
  std::set<std::string> failed;
  std::string result;
  for (int k = compared_slices; k < longest_run && result.empty(); ++k) {
    slice(phase);
    for (int row = 0; row < 24; ++row) {
      const std::string text = row_text(row);
      if (text.find('?') != std::string::npos) continue;
      if (text.find("FAILED") != std::string::npos) failed.insert(text);
      if (text.rfind("Result:", 0) == 0 && text.find('.') != std::string::npos) result = text;  // the whole line
    }
  }
  bool ok = title.find("Z80") == 0 && !result.empty();
  std::printf("%s: \"%s\", \"%s\"\n", name.c_str(), title.c_str(), result.c_str());
  for (const std::string &line : failed) {
    std::printf("  %s%s\n", line.c_str(), reads_ports(line) ? " (reads a port)" : "");
    ok = ok && reads_ports(line);
  }

  // The loaded state in every snapshot form shows the same screen after the same slices.
  Bytes sna;
  if (std::string e = sna_write(loaded, sna); !e.empty()) {
    std::printf("FAIL %s: no .SNA: %s\n", name.c_str(), e.c_str());
    return false;
  }
  const std::pair<std::string, Bytes> forms[] = {
      {".sna", sna},
      {"-v1.z80", z80_write(loaded, 1, true)},
      {"-v1-plain.z80", z80_write(loaded, 1, false)},
      {"-v2.z80", z80_write(loaded, 2, true)},
      {"-v3.z80", z80_write(loaded, 3, true)},
      {"-v3-plain.z80", z80_write(loaded, 3, false)},
      {".szx", szx_write(loaded, true)},
      {"-plain.szx", szx_write(loaded, false)},
  };
  for (const auto &[suffix, bytes] : forms) {
    const fs::path file = work / (name + suffix);
    write_file(file, bytes);
    power_on();
    const std::string e = sna_load(file.c_str(), "/nonexistent/own-executable");
    int form_phase = 0;
    for (int k = 0; e.empty() && k < compared_slices; ++k) slice(form_phase);
    const bool same = e.empty() && screen_bytes() == reference;
    std::printf("  %s%s: %s\n", name.c_str(), suffix.c_str(), !e.empty() ? e.c_str() : same ? "same screen" : "another screen");
    ok = ok && same;
  }
  return ok;
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: z80test_tapes <folder of the z80test tapes>\n");
    return 2;
  }
  std::vector<fs::path> tapes;
  std::error_code missing;
  for (const auto &entry : fs::directory_iterator(argv[1], missing))
    if (entry.path().extension() == ".tap") tapes.push_back(entry.path());
  if (tapes.empty()) {
    std::printf("skipped: no z80test tapes in %s\n", argv[1]);
    return 77;
  }
  std::sort(tapes.begin(), tapes.end());
  install_allegro(SYSTEM_NONE, &errno, std::atexit);
  bmp = create_bitmap(320, 200);
  screen = create_bitmap(320, 240);
  const fs::path work = fs::temp_directory_path() / ("z80test_tapes_" + std::to_string(::getpid()));
  fs::create_directories(work);
  bool ok = true;
  for (const fs::path &tape : tapes) ok = check_tape(tape, work) && ok;
  fs::remove_all(work);
  std::printf(ok ? "every tape loaded, ran and showed the same screens in every form\n" : "FAILED\n");
  return ok ? 0 : 1;
}
