// SPDX-License-Identifier: GPL-2.0-or-later
// The look of the packager window: the classic Windows style and "MS Sans Serif" 8 pt of fonts-wine.
#pragma once

// Sets the application's style and font; needs the application object.
void applyFormLook();
