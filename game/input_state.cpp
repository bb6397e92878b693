// The per-frame controls, read from the devices or from a replay.
#include "input_state.h"

#include <allegro.h>

#include <sstream>

namespace nirk {

controls input;

namespace {

std::vector<replay_run> replay;
size_t replay_run_index = 0;
int replay_frame_in_run = 0;
bool replaying = false;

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
  return replay[replay_run_index].held;
}

}  // namespace

void sample_controls() { input = replaying ? next_replayed() : from_devices(); }

void start_replay(std::vector<replay_run> runs) {
  replay = std::move(runs);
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

}  // namespace nirk
