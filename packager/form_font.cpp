// Loads wine's bitmap "MS Sans Serif" once.
#include "form_font.h"

#include <QFontDatabase>

QFont formFont()
{
    static const bool loaded = QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf") >= 0;
    (void)loaded;
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
