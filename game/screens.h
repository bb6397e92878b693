// SPDX-License-Identifier: GPL-2.0-or-later
// The screens around play: the intro, the death screen and the two end screens.
#pragma once

namespace nirk {

// The two intro pictures uncovered in turn until Esc, Space or Enter.
void intro();

// The iris closing on the figure, then the death message.
void gameover();

// The last room reached without the weapon.
void gameover2();

// The last room reached with the weapon.
void congrat();

// Polls until Space is pressed and released; the screen must be released.
void wait_for_space();

}  // namespace nirk
