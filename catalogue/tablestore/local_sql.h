// SPDX-License-Identifier: GPL-2.0-or-later
// Translation of the program's local query language into SQLite: double-quoted
// string literals become SQL strings, a text field in a condition compares as
// "" when empty (empty text is stored as NULL), text sort keys use Czech order.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace store::localsql {

// Table names after FROM and JOIN, in order of appearance. Throws StoreError
// when the text is not one SELECT statement.
QStringList tablesOf(const QString& text);

// `isTextColumn` says whether a name (any letter case) is a text field of the
// queried tables. `collation` names the Czech collation registered on the
// connection.
QString translate(const QString& text, const std::function<bool(const QString&)>& isTextColumn,
                  const QString& collation);

} // namespace store::localsql
