// SPDX-License-Identifier: GPL-2.0-or-later
// Tahoma of Debian's fonts-wine, which fontconfig does not search on its own.
#include "formfont.h"

#include <QFontDatabase>
#include <algorithm>

namespace {
const char* const fontFolder = "/usr/share/wine/fonts/";
}

void loadFormFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // Only the regular face: wine's tahomabd.ttf is a wider, light design, while
    // the regular face emboldened keeps Tahoma's narrow bold look and metrics.
    QFontDatabase::addApplicationFont(QString(fontFolder) + "tahoma.ttf");
}

QFont formFont(int pixels, bool bold)
{
    loadFormFonts();
    QFont font("Tahoma");
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int accentRowHeight(const QFontMetrics& metrics)
{
    const int top = metrics.tightBoundingRect(QString::fromUtf8("ŽŠČŘĎŤŇÁÉÍÓÚÝ")).top();
    const int rise = std::max(0, -top - metrics.ascent());
    return metrics.height() + 2 * std::max(3, rise + 1);
}
