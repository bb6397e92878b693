// SPDX-License-Identifier: GPL-2.0-or-later
// Kinds of table fields and how a column's declared SQLite type maps to them.
#pragma once

#include <QString>

namespace store {

// Stored as: AutoInc/Integer/Logical as integers (logicals 0 and 1), Date as
// "YYYY-MM-DD", Time as "HH:MM:SS", Text as UTF-8 text; an empty value is NULL.
enum class FieldKind { AutoInc, Integer, Text, Logical, Date, Time };

struct FieldDef {
    QString name; // canonical spelling, as the table defines it
    FieldKind kind = FieldKind::Text;
};

// Declared column type used in table files ("INTEGER", "TEXT", "BOOLEAN", "DATE", "TIME").
QString declaredType(FieldKind kind);
// Kind of a column from its declared type; unknown types read as Text.
FieldKind kindFromDeclaredType(const QString& declared, bool autoIncrement);

} // namespace store
