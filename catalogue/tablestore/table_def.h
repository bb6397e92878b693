// SPDX-License-Identifier: GPL-2.0-or-later
// Definition of a table file (fields and named orders) and the creation of a
// new table file from it.
#pragma once

#include "field_kind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace store {

class SqliteDb;

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;      // also the file's base name
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
};

QString createTableSql(const TableDef& table);
QString createIndexSql(const TableDef& table, const IndexDef& index);

// Writes a new table file at `path` with the table, its orders and whatever
// `fill` inserts, in one transaction. Refuses (StoreError) when the file exists;
// a file left half-written by an error is removed.
void createTableFile(const QString& path, const TableDef& table,
                     const std::function<void(SqliteDb&)>& fill = {});

} // namespace store
