// SPDX-License-Identifier: GPL-2.0-or-later
// Colours of the film list window, 0x00BBGGRR.
#pragma once

#include <QtGlobal>

namespace form15colour {
// Columns alternate between these, starting with the first.
constexpr quint32 oddCell = 14069125;
constexpr quint32 oddTitle = 11958589;
constexpr quint32 evenCell = 12880465;
constexpr quint32 evenTitle = 8936239;
constexpr quint32 titleFont = 0xFFFFFF;
// Background of every cell of a lent film.
constexpr quint32 lentRow = 11777023;
}
