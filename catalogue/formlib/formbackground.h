// SPDX-License-Identifier: GPL-2.0-or-later
// A form's background filled with one of the catalogue's 0x00BBGGRR colours.
#pragma once

#include "bgrcolor.h"

#include <QPalette>
#include <QWidget>

inline void setFormBackground(QWidget& form, quint32 bgr)
{
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, bgrColor(bgr));
    form.setPalette(pal);
    form.setAutoFillBackground(true);
}
