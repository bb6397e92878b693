// SPDX-License-Identifier: GPL-2.0-or-later
// The lettering of the banner drawings.
#include "banner.h"

QFont bannerFont(int pixels, bool bold)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Set explicitly: the window's bitmap font turns antialiasing off for the whole application.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
