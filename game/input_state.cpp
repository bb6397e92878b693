// SPDX-License-Identifier: GPL-2.0-or-later
// The per-frame controls, read from the devices or from a replay.
#include "input_state.h"

#include <allegro.h>

#include <fstream>
#include <sstream>

namespace nirk {

controls input;

namespace {

std::vector<replay_run> replay;
size_t replay_run_index = 0;
int replay_frame_in_run = 0;
bool replaying = false;
long replay_frames_total = 0, replay_frames_played = 0;
std::vector<replay_run> recording;
bool recording_on = false;
bool fire_held_back = false;

bool same(const controls &a, const controls &b) {
  return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right && a.fire == b.fire;
}

void record(const controls &c) {
  if (!recording.empty() && same(recording.back().held, c) && recording.back().frames < 99999999)
    recording.back().frames++;
  else
    recording.push_back({1, c});
}

controls from_devices() {
  controls c;
  c.up = key[KEY_UP] || joy[0].stick[0].axis[1].d1 || joy[0].button[1].b;
  c.down = key[KEY_DOWN] || joy[0].stick[0].axis[1].d2;
  c.left = key[KEY_LEFT] || joy[0].stick[0].axis[0].d1;
  c.right = key[KEY_RIGHT] || joy[0].stick[0].axis[0].d2;
  c.fire = key[KEY_SPACE] || joy[0].button[0].b;
  return c;
}

controls next_replayed() {
  while (replay_run_index < replay.size() && replay_frame_in_run >= replay[replay_run_index].frames) {
    replay_run_index++;
    replay_frame_in_run = 0;
  }
  if (replay_run_index >= replay.size()) return {};
  replay_frame_in_run++;
  replay_frames_played++;
  return replay[replay_run_index].held;
}

}  // namespace

void sample_controls() {
  if (replaying) {
    input = next_replayed();
  } else {
    input = from_devices();
    if (fire_held_back && !input.fire) fire_held_back = false;
    if (fire_held_back) input.fire = false;
  }
  if (recording_on) record(input);
}

void hold_back_fire() { fire_held_back = true; }

bool replay_finished() { return replaying && replay_frames_played >= replay_frames_total; }

void start_recording() {
  recording.clear();
  recording_on = true;
}

void stop_recording() { recording_on = false; }

const std::vector<replay_run> &recorded_runs() { return recording; }

void start_replay(std::vector<replay_run> runs) {
  replay = std::move(runs);
  replay_frames_total = replay_frames_played = 0;
  for (const replay_run &r : replay) replay_frames_total += r.frames;
  replay_run_index = 0;
  replay_frame_in_run = 0;
  replaying = true;
}

bool read_replay(const std::string &text, std::vector<replay_run> &runs, std::string &error) {
  runs.clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); number++) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string count, held, extra;
    if (!(fields >> count)) continue;
    replay_run run{};
    bool ok = (fields >> held) && !(fields >> extra) && count.find_first_not_of("0123456789") == std::string::npos &&
              count.size() < 9 && (run.frames = std::stoi(count)) > 0;
    if (ok && held != "-")
      for (char c : held) switch (c) {
          case 'U': run.held.up = true; break;
          case 'D': run.held.down = true; break;
          case 'L': run.held.left = true; break;
          case 'R': run.held.right = true; break;
          case 'F': run.held.fire = true; break;
          default: ok = false;
        }
    if (!ok) {
      error = "line " + std::to_string(number) + ": expected \"<frames> <keys of UDLRF or ->\"";
      return false;
    }
    runs.push_back(run);
  }
  return true;
}

std::string write_replay(const std::vector<replay_run> &runs) {
  std::string out;
  for (const replay_run &r : runs) {
    std::string held;
    if (r.held.up) held += 'U';
    if (r.held.down) held += 'D';
    if (r.held.left) held += 'L';
    if (r.held.right) held += 'R';
    if (r.held.fire) held += 'F';
    out += std::to_string(r.frames) + " " + (held.empty() ? "-" : held) + "\n";
  }
  return out;
}

bool read_replay_file(const std::string &path, unsigned &seed, std::vector<replay_run> &runs, std::string &error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = whole.str();
  seed = 0;
  // The seed line, if any, is the first line with content; it becomes a comment for read_replay.
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string word;
    if (fields >> word) {
      if (word == "seed") {
        unsigned long value = 0;
        std::string extra;
        if (!(fields >> value) || (fields >> extra) || value > 0xFFFFFFFFul) {
          error = path + ": expected \"seed <number>\"";
          return false;
        }
        seed = static_cast<unsigned>(value);
        text[at] = '#';
      }
      break;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (!read_replay(text, runs, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool write_replay_file(const std::string &path, unsigned seed, const std::vector<replay_run> &runs) {
  std::ofstream out(path, std::ios::binary);
  out << "# A game recorded by nirk: the seed, then frames and controls held (U D L R F, - for none).\n"
      << "seed " << seed << "\n"
      << write_replay(runs);
  out.close();
  return static_cast<bool>(out);
}

}  // namespace nirk
