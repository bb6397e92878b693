// SPDX-License-Identifier: GPL-2.0-or-later
// Tahoma of Debian's fonts-wine, loaded once and handed out by pixel height.
#pragma once

#include <QFont>
#include <QFontMetrics>

// Registers Tahoma from the wine font folder; safe to call more than once.
void loadFormFonts();

QFont formFont(int pixels, bool bold = false);

// Room above a line of text for the carons and rings of capitals (Č, Ž, Ů),
// which reach above the font's ascent: a label sized tightly to the font
// would cut them off.
inline constexpr int accentRoom = 3;

// Height of a list row or grid cell in which capitals with carons (Č, Ř, Ž)
// and acutes show whole. Their accents rise above the font's ascent (three
// pixels in Tahoma at 11 pixels), and rows draw the text centred on the
// font's height: the row keeps room for that rise and one pixel more above
// and below the font's height, at least three pixels.
int accentRowHeight(const QFontMetrics& metrics);
