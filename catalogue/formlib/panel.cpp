// SPDX-License-Identifier: GPL-2.0-or-later
// A flat coloured panel.
#include "panel.h"

#include "bgrcolor.h"

Panel::Panel(QWidget* parent, quint32 bgrColour) : QFrame(parent)
{
    setAutoFillBackground(true);
    setColor(bgrColour);
}

void Panel::setColor(quint32 bgrColour)
{
    colour_ = bgrColour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgrColor(bgrColour));
    setPalette(pal);
}
