// SPDX-License-Identifier: GPL-2.0-or-later
// Colours of the catalogue are whole numbers 0x00BBGGRR (blue in the high byte).
#pragma once

#include <QColor>

inline QColor bgrColor(quint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline quint32 toBgr(const QColor& colour)
{
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}
