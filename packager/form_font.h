// "MS Sans Serif" 8 pt of Debian's fonts-wine, the packager window's font.
#pragma once

#include <QFont>

// Registers the font with the application (fontconfig does not search wine's folder) and
// returns it at the pixel size of 8 points on a 96-dpi screen, whatever the screen's own dpi.
QFont formFont();
