// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in tape loader on the embedded ROM: a tape's BASIC program loaded by LOAD "" and
// run, the same tape converted to a ".SNA" as zxpack does, a tape whose program stops asking
// for blocks, and a ROM without LD-BYTES.
#include <filesystem>
#include <fstream>

#include "formats/tap_format.h"
#include "headless_machine.h"
#include "zx_convert.h"
#include "zx_tape.h"

namespace {
namespace fs = std::filesystem;

// A program "10 BORDER 2" that runs from line 10 once loaded, as SAVE "border" LINE 10 writes it.
Tape border_tape() {
  const Bytes program = {0x00, 0x0A, 0x09, 0x00,                              // line 10, 9 bytes
                         0xE7, '2', 0x0E, 0x00, 0x00, 0x02, 0x00, 0x00, 0x0D};  // BORDER 2 (number 2)
  Bytes header = {0x00, 'b', 'o', 'r', 'd', 'e', 'r', ' ', ' ', ' ', ' '};
  for (const uint16_t word : {static_cast<uint16_t>(program.size()), uint16_t{10}, static_cast<uint16_t>(program.size())})
    put_word(header, word);
  return {tap_block(0x00, header), tap_block(0xFF, program)};
}

class ZxTape : public HeadlessMachine {
 protected:
  fs::path tap = fs::temp_directory_path() / ("zx_tape_" + std::to_string(::getpid()) + ".tap");
  fs::path sna = fs::temp_directory_path() / ("zx_tape_" + std::to_string(::getpid()) + ".sna");
  void TearDown() override {
    fs::remove(tap);
    fs::remove(sna);
    HeadlessMachine::TearDown();
  }

  static void write(const fs::path &path, const Bytes &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  void run(int slices) {
    int phase = 0;
    for (int k = 0; k < slices; ++k) frame_slice(machine, phase, Pacing::full_speed);
  }
};

TEST_F(ZxTape, LoadRunsTheTapesProgram) {
  write(tap, tap_write(border_tape()));
  ASSERT_EQ(sna_load(tap.c_str(), "/nonexistent/own-executable"), "");
  EXPECT_EQ(tape_blocks_left(), 0u);
  run(25);
  EXPECT_EQ(newbord, 2);
  EXPECT_EQ(ROM[0x5C48] & 0x38, 2 << 3);  // BORDCR: the ROM's own record of the border
}

TEST_F(ZxTape, ConvertedToSnaTheTapeRunsTheSame) {
  const Bytes file = tap_write(border_tape());
  Bytes converted;
  ASSERT_EQ(zx_convert_to_sna("border.tap", file, converted), "");
  ASSERT_EQ(converted.size(), 49179u);
  // Taken straight after the last block's load: the machine returns through the ROM's SA/LD-RET.
  const uint16_t sp = converted[23] | converted[24] << 8;
  EXPECT_EQ(converted[27 + sp - 0x4000] | converted[27 + sp + 1 - 0x4000] << 8, 0x053F);
  write(sna, converted);
  build_memory_map(machine);
  ASSERT_EQ(sna_load(sna.c_str(), "/nonexistent/own-executable"), "");
  run(25);
  EXPECT_EQ(newbord, 2);
}

TEST_F(ZxTape, ATapeWhoseProgramStopsAskingRunsButIsNotPacked) {
  Tape tape = border_tape();
  tape.push_back(tap_block(0xFF, {1, 2, 3}));  // never asked for
  const Bytes file = tap_write(tape);
  write(tap, file);
  ASSERT_EQ(sna_load(tap.c_str(), "/nonexistent/own-executable"), "");
  EXPECT_EQ(tape_blocks_left(), 1u);
  run(25);
  EXPECT_EQ(newbord, 2);
  Bytes converted;
  EXPECT_EQ(zx_convert_to_sna("border.tap", file, converted),
            "is a tape whose program loaded 2 of its 3 blocks and asked for no more; only a tape that loads whole "
            "can be packed");
}

TEST_F(ZxTape, ARomWithoutLdBytesCannotLoadATape) {
  write(tap, tap_write(border_tape()));
  ROM[0x055E] = 0x00;
  EXPECT_EQ(sna_load(tap.c_str(), "/nonexistent/own-executable"),
            tap.string() + " is a tape, and the ROM has no LD-BYTES routine at 0556h to load it");
}
}  // namespace
