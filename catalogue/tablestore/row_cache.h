// SPDX-License-Identifier: GPL-2.0-or-later
// The rows a table cursor read lately, by record number (rowid): read a batch
// at a time around the row asked for, one statement (one file lock) per batch,
// the oldest dropped once more are held than the limit.
#pragma once

#include "field_kind.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QVariant>
#include <memory>

namespace store {

class SqliteDb;
class Statement;
class TableOrder;

class RowCache {
public:
    using Record = QList<QVariant>;

    // At most `limit` rows held; a batch reads up to `batch` positions, an
    // eighth of them before the one asked for.
    explicit RowCache(int limit = 2048, int batch = 64);
    ~RowCache();

    // Prepares the batch read of `fields` (their stored values converted as
    // the cursor holds them) from `table` of `db`.
    void open(SqliteDb& db, const QString& table, const QList<FieldDef>& fields);
    // Drops the rows and the statement.
    void close();

    // The row held for `rowid`; null when it is not held.
    const Record* find(qint64 rowid) const;
    // Reads the rows around `position` of `order` that are not held yet.
    void fetchAround(const TableOrder& order, int position);

    // A row read again from the file replaces the one held; a row not held stays so.
    void replaceIfHeld(qint64 rowid, const Record& record);
    void remove(qint64 rowid);
    // Drops every row (the file was written by another program).
    void clear();

private:
    const int limit_;
    const int batch_;
    QList<FieldDef> fields_;
    std::unique_ptr<Statement> select_;  // rowid IN (?1 .. ?batch)
    QHash<qint64, Record> rows_;
    QQueue<qint64> readOrder_;
};

} // namespace store
