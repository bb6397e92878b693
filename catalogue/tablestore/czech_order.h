// SPDX-License-Identifier: GPL-2.0-or-later
// Czech alphabetical order as byte keys: "ch" is a letter after "h", č ř š ž
// follow c r s z, other accented letters sort beside their base letter (they
// decide only between otherwise equal texts), then letter case decides.
#pragma once

#include <QString>
#include <string>

namespace store {

// Keys compare with plain byte comparison (std::string::compare); a key never
// holds the byte 0x00, so keys of several fields can be joined with 0x00.
std::string czechSortKey(QStringView text);
inline std::string czechSortKey(const QString& text) { return czechSortKey(QStringView(text)); }
int czechCompare(const QString& a, const QString& b);

} // namespace store
