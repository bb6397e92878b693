// Tahoma of Debian's fonts-wine, which fontconfig does not search on its own.
#include "formfont.h"

#include <QFontDatabase>

namespace {
const char* const fontFolder = "/usr/share/wine/fonts/";
}

void loadFormFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString(fontFolder) + file);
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
