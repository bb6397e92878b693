// SPDX-License-Identifier: GPL-2.0-or-later
// Colours of the catalogue's small dialogs (editor, delete question, searches), 0x00BBGGRR.
#pragma once

#include <QtGlobal>

namespace dialogcolour {
constexpr quint32 body = 14861737;
constexpr quint32 headerBar = 11103544;
constexpr quint32 caption = 4129029;
constexpr quint32 input = 16771039;
constexpr quint32 button = 10912842;
constexpr quint32 buttonCaption = 16509394;
constexpr quint32 maroon = 0x000080;
}
