// SPDX-License-Identifier: GPL-2.0-or-later
// Conversions between the text a user types or sees and the values of each
// field kind: the one place that knows the date, time and number formats.
#pragma once

#include "field_kind.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace store::fieldtext {

// Short date format of the catalogue: "d.M.yyyy" (e.g. "5.3.2024").
QString shortDate(const QDate& date);
// Long time format: "H:mm:ss" (e.g. "1:35:00"); used for Delka and the clock.
QString longTime(const QTime& time);

// Display text of a stored value of the given kind ("" for NULL). Logicals
// read "Ano" / "Ne".
QString display(FieldKind kind, const QVariant& value);

// Value for a field of `kind` from typed text. Empty text (after trimming
// blanks) gives NULL (an invalid QVariant). Accepts:
//   Integer/AutoInc: optional sign and digits, 32-bit range ("07" gives 7);
//   Date: "d.M.yyyy" (blanks after the dots allowed) or "yyyy-MM-dd";
//   Time: "h:m" or "h:m:s", hours 0-23, minutes and seconds 0-59;
//   Logical: Ano/Ne, True/False, 1/0 (any letter case);
//   Text: any text whose characters Windows-1250 can hold.
// Anything else throws StoreError naming `fieldName` and the refused text.
QVariant parse(FieldKind kind, const QString& text, const QString& fieldName);

// Value for a field of `kind` from a QVariant of any type (text goes through
// parse, numbers/bools/dates/times are checked). Throws StoreError like parse.
QVariant coerce(FieldKind kind, const QVariant& value, const QString& fieldName);

// SQLite storage form of a value of `kind` (NULL stays invalid).
QVariant toStorage(FieldKind kind, const QVariant& value);
// Value of `kind` from what SQLite returned (tolerates text written by other
// tools: "1"/"true" logicals, ISO dates with a time part). Unreadable gives NULL.
QVariant fromStorage(FieldKind kind, const QVariant& stored);

} // namespace store::fieldtext
