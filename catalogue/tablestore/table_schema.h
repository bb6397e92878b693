// SPDX-License-Identifier: GPL-2.0-or-later
// What a table file declares for one table: its fields with their kinds, and
// its named orders (indexes) with the fields they sort by.
#pragma once

#include "field_kind.h"
#include "table_order.h"

#include <QList>
#include <QString>

namespace store {

class SqliteDb;

// The table's columns in their order, each with the kind its declared type
// gives (an INTEGER PRIMARY KEY is the record number the store assigns).
QList<FieldDef> readFields(SqliteDb& db, const QString& table);

// The table's named indexes in the order the file defines them, each with
// positions in `fields` of its columns (names matched without regard to case)
// and whether it is unique. The indexes SQLite makes by itself have no name
// of the file's and are left out.
QList<IndexInfo> readIndexes(SqliteDb& db, const QString& table, const QList<FieldDef>& fields);

} // namespace store
