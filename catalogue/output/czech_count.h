// SPDX-License-Identifier: GPL-2.0-or-later
// Words in the form Czech gives them after a number.
#pragma once

#include <QString>

// `one` after 1, `few` after 2 to 4, `many` after every other count
// ("přidá se" / "přidají se" / "přidá se").
inline QString czechForm(qint64 count, const char* one, const char* few, const char* many)
{
    return QString::fromUtf8(count == 1 ? one : count >= 2 && count <= 4 ? few : many);
}

// The number with its noun: "1 nový film", "3 nové filmy", "0 / 5 / 241 nových filmů".
inline QString czechCount(qint64 count, const char* one, const char* few, const char* many)
{
    return QString::number(count) + QLatin1Char(' ') + czechForm(count, one, few, many);
}
