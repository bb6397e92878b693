// SPDX-License-Identifier: GPL-2.0-or-later
// Small stand-in resource files for tests: every object the game takes, built with the dat tool.
#include "test_datafile.h"

#include <allegro.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "jpeg_writer.h"

namespace fs = std::filesystem;

namespace {

// Message pictures: one filled band in each of the four regions.
void write_messages(const std::string &path) {
  BITMAP *bmp = create_bitmap(320, 200);
  clear_to_color(bmp, 0);
  rectfill(bmp, 40, 10, 280, 40, 3);
  rectfill(bmp, 40, 70, 280, 120, 4);
  rectfill(bmp, 60, 148, 260, 160, 5);
  rectfill(bmp, 60, 176, 260, 190, 6);
  save_bitmap(path.c_str(), bmp, nullptr);
  destroy_bitmap(bmp);
}

// Mask sheet: tile row 0 solid (value 1), the seven items at row 5, columns 8-14.
void write_mask_sheet(const std::string &path) {
  BITMAP *bmp = create_bitmap(320, 200);
  clear_to_color(bmp, 0);
  rectfill(bmp, 0, 0, 319, 15, 1);
  for (int item = 0; item < 7; item++) rectfill(bmp, 128 + 16 * item + 3, 83, 128 + 16 * item + 12, 92, 32 + item);
  save_bitmap(path.c_str(), bmp, nullptr);
  destroy_bitmap(bmp);
}

void put16(std::vector<uint8_t> &out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t> &out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

std::vector<uint8_t> wav_bytes() {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  const unsigned samples = 200;
  put32(out, 36 + samples);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, 11025);
  put32(out, 11025);
  put16(out, 1);
  put16(out, 8);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(out, samples);
  for (unsigned i = 0; i < samples; i++) out.push_back(static_cast<uint8_t>(i % 20 < 10 ? 96 : 160));
  return out;
}

std::vector<uint8_t> midi_bytes() {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  'M',  'T', 'r', 'k', 0, 0, 0, 12,
          0,   0x90, 60, 64, 96, 0x80, 60, 0, 0, 0xFF, 0x2F, 0};
}

bool dat(const std::string &type, const std::string &datafile, const std::string &file) {
  std::string command = std::string(DAT_TOOL) + " -n0 -c1 -s1 -a -t " + type + " " + datafile + " " + file + " >/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace

bool write_test_datafile(const std::string &dir, const test_datafile_options &options) {
  const fs::path work = fs::path(dir) / "parts";
  fs::create_directories(work);
  const std::string datafile = (fs::path(dir) / "nirkz.dat").string();
  fs::remove(datafile);

  write_messages((work / "mess.pcx").string());
  write_mask_sheet((work / "keys.pcx").string());
  write_file((work / "tune.mid").string(), midi_bytes());
  write_file((work / "sound.wav").string(), wav_bytes());

  // Each object needs a file of its own name, or dat replaces the object of that name.
  for (int i = 0; i < options.objects; i++) {
    const char *type = i <= 3 ? "BMP" : i <= 7 ? "MIDI" : "SAMP";
    const char *source = i == 0 ? "mess.pcx" : i <= 3 ? "keys.pcx" : i <= 7 ? "tune.mid" : "sound.wav";
    const fs::path object = work / ("obj" + std::to_string(i) + fs::path(source).extension().string());
    fs::copy_file(work / source, object, fs::copy_options::overwrite_existing);
    if (!dat(type, datafile, object.string())) return false;
  }
  if (options.strip_jpeg) {
    write_file((work / "nk_gr.jpg").string(), encode_jpeg(colourful_picture(320, 1800), 90));
    if (!dat("DATA", datafile, (work / "nk_gr.jpg").string())) return false;
  }
  if (options.intro_jpeg) {
    write_file((work / "nk_in.jpg").string(), encode_jpeg(colourful_picture(320, 400), 90));
    if (!dat("DATA", datafile, (work / "nk_in.jpg").string())) return false;
  }
  fs::remove_all(work);
  return true;
}
