// SPDX-License-Identifier: GPL-2.0-or-later
// Colours of the main window, 0x00BBGGRR.
#pragma once

#include <QtGlobal>

namespace form1colour {
constexpr quint32 window = 6974058;
constexpr quint32 frame = 2960685;
constexpr quint32 header = 9527343;
constexpr quint32 body = 14861737;
constexpr quint32 button = 10912842;
constexpr quint32 modeActive = 14200453;
constexpr quint32 modeInactive = 12747329;
constexpr quint32 flagSet = 13407592;
constexpr quint32 flagClear = 5334585;
constexpr quint32 lent = 9613168;
constexpr quint32 atHome = 14861737;
constexpr quint32 cdCell = 14266762;
constexpr quint32 cdTitle = 13276254;
constexpr quint32 titleCell = 13474149;
constexpr quint32 titleTitle = 12681278;
constexpr quint32 lentCdBackground = 855551;
constexpr quint32 lentTitleBackground = 179;
constexpr quint32 lentFont = 8454143;
// Not given by the window's design: chosen so that dark genre colours stay
// readable in the selected row, and the menu and status bar text on the window colour.
constexpr quint32 selectedRow = 0x00F8ECE0;
constexpr quint32 barText = 0x00FFFFFF;
}
