// SPDX-License-Identifier: GPL-2.0-or-later
// A cheap key that tells the fonts of a report apart, for caches of what is
// measured or laid out per font (QFont::key() costs as much as measuring a
// short text).
#pragma once

#include <QFont>
#include <QHashFunctions>

namespace report {

struct FontKey {
    QString family;
    double points = 0;
    int weight = 0;
    bool italic = false;
    int hinting = 0;

    explicit FontKey(const QFont& font)
        : family(font.family()), points(font.pointSizeF()), weight(font.weight()), italic(font.italic()),
          hinting(font.hintingPreference())
    {
    }

    bool operator==(const FontKey&) const = default;
};

inline size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.points, key.weight, key.italic, key.hinting);
}

} // namespace report
