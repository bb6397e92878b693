// SPDX-License-Identifier: GPL-2.0-or-later
// Sample and music playing; every call does nothing while there is no sound.
#pragma once

#include <allegro.h>

namespace nirk {

// Plays a data-file sample at volume 255 and pan 128, once or looped; frequency
// 1100 plays it ten per cent above its recorded rate.
void play_sfx(int index, bool loop = false, int frequency = 1100);
void stop_sfx(int index);
void play_music(MIDI *music);  // looped
void stop_music();

}  // namespace nirk
