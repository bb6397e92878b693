// SPDX-License-Identifier: GPL-2.0-or-later
// Sample and music playing guarded by the sound flag.
#include "sound.h"

#include "game_state.h"

namespace nirk {

void play_sfx(int index, bool loop, int frequency) {
  if (zvuk) play_sample(static_cast<SAMPLE *>(datafile[index].dat), 255, 128, frequency, loop ? 1 : 0);
}

void stop_sfx(int index) {
  if (zvuk) stop_sample(static_cast<SAMPLE *>(datafile[index].dat));
}

void play_music(MIDI *music) {
  if (zvuk) play_midi(music, 1);
}

void stop_music() {
  if (zvuk) stop_midi();
}

}  // namespace nirk
