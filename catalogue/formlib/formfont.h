// Tahoma of Debian's fonts-wine, loaded once and handed out by pixel height.
#pragma once

#include <QFont>
#include <QFontMetrics>

// Registers Tahoma from the wine font folder; safe to call more than once.
void loadFormFonts();

QFont formFont(int pixels, bool bold = false);

// Height of a list row or grid cell in which capitals with carons (Č, Ř, Ž)
// and acutes show whole: they rise above the font's ascent, so the row keeps
// three pixels of room above and below the font's height.
inline int accentRowHeight(const QFontMetrics& metrics) { return metrics.height() + 6; }
