// SPDX-License-Identifier: GPL-2.0-or-later
// The controls the player's step reads: filled once per frame from the keyboard and
// joystick 0, or from a replay, so that the step itself never reads a device.
#pragma once

#include <string>
#include <vector>

namespace nirk {

struct controls {
  bool up = false, down = false, left = false, right = false, fire = false;
};

// What the player's step reads in this frame.
extern controls input;

// One run of a replay: `frames` frames with the same controls held.
struct replay_run {
  int frames;
  controls held;
};

// Fills `input` for this frame: the next frame of the replay while one is playing,
// the keyboard and joystick 0 otherwise.
void sample_controls();

// From the next sample_controls() on, fire held on the devices counts only once it has been
// let go: the Space that leaves the intro does not also shoot.
void hold_back_fire();

// Plays `runs` from the next frame on, one frame per call of sample_controls();
// when they are used up, the controls are all released.
void start_replay(std::vector<replay_run> runs);

// True once a replay started with start_replay has given all its frames.
bool replay_finished();

// Keeps the controls of every frame from the next sample_controls() on, until stopped.
void start_recording();
void stop_recording();
const std::vector<replay_run> &recorded_runs();

// Replay text: one run per line, "<frames> <held>" where held is "-" or letters of
// "UDLRF" (up, down, left, right, fire); '#' starts a comment. Reading returns false
// and says why in `error` on a line that is not of that form.
bool read_replay(const std::string &text, std::vector<replay_run> &runs, std::string &error);
std::string write_replay(const std::vector<replay_run> &runs);

// A replay file: an optional line "seed <n>" (the value given to srand at the start, 0
// when absent) before the runs. Reading returns false and says why in `error`.
bool read_replay_file(const std::string &path, unsigned &seed, std::vector<replay_run> &runs, std::string &error);
bool write_replay_file(const std::string &path, unsigned seed, const std::vector<replay_run> &runs);

}  // namespace nirk
