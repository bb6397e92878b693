// SPDX-License-Identifier: GPL-2.0-or-later
// Keeping a window where the user can see it: a place restored from saved
// settings may lie beyond today's desktop (another monitor, a smaller screen).
#pragma once

#include <QPoint>
#include <QRect>

// The top left corner that puts the outer frame `frame` wholly on the desktop
// of a screen: `frame`'s own when one screen already shows all of it, else
// moved the least onto the screen that shows most of it (the primary one when
// none does). A frame larger than that desktop starts at its top left.
QPoint placedOnScreen(const QRect& frame);
