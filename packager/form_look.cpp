// SPDX-License-Identifier: GPL-2.0-or-later
// Wine's bitmap "MS Sans Serif", which fontconfig does not search, at 8 points of a 96-dpi
// screen whatever the screen's own dpi, on Qt's Windows style.
#include "form_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

void applyFormLook()
{
    QApplication::setStyle(QStyleFactory::create("Windows"));
    QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf");
    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    QApplication::setFont(font);
}
