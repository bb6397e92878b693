// SPDX-License-Identifier: GPL-2.0-or-later
// Quoting of the catalogue's CSV values.
#include "csv_value.h"

#include <algorithm>

// Returns a text unchanged unless it holds a character that would split the value or the record:
// a;"b" becomes "a;""b""", while an empty text stays empty.
QString csvValue(const QString& text)
{
    const bool special = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!special)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}
