// Tahoma of Debian's fonts-wine, loaded once and handed out by pixel height.
#pragma once

#include <QFont>

// Registers Tahoma from the wine font folder; safe to call more than once.
void loadFormFonts();

QFont formFont(int pixels, bool bold = false);
