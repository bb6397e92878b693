// SPDX-License-Identifier: GPL-2.0-or-later
// Saved place and size of the catalogue's windows beyond the main window, and
// the loan overview's day limit, kept beside the main window's six values
// under "\Software\Vidrola".
#pragma once

#include "registry_file.h"

#include <QRect>
#include <QString>
#include <optional>

namespace store::settings {

// Values "<window> X", "<window> Y", "<window> šířka", "<window> výška".
inline const QString kSearchWindow = QStringLiteral("Hledat všude");
inline const QString kLoanOverviewWindow = QStringLiteral("Přehled půjček");
// Loans older than this many days stand out in the loan overview.
inline const QString kLoanDays = QStringLiteral("Přehled půjček dní");
inline constexpr int kDefaultLoanDays = 30;

// The stored outer frame, or nothing when any value is missing, unreadable
// or out of the ranges of the main window's values (kFarthestPosition,
// kLargestSize).
std::optional<QRect> readPlace(RegistryFile& registry, const QString& window);
// Writes the four values into the existing key; false when there is no key
// (it is made only by storing the main window's settings: a key without its
// six values would make the next start report them missing) or a value
// cannot be written.
bool writePlace(RegistryFile& registry, const QString& window, const QRect& frame);

// The stored limit (1 to 9999), else kDefaultLoanDays.
int readLoanDays(RegistryFile& registry);
bool writeLoanDays(RegistryFile& registry, int days);

} // namespace store::settings
