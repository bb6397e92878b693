// SPDX-License-Identifier: GPL-2.0-or-later
// What one committed write of this program did to one row: the row as the
// file held it before and after, so that the change can be taken back. Table
// cursors and bulk writers hand their changes to one listener after commit.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace store {

class SqliteDb;
class Statement;

struct RowChange {
    QString file;         // absolute path of the table file
    QString table;
    QStringList columns;  // every column but the rowid alias, in file order
    qint64 rowid = 0;
    // The columns' storage values in Statement::encodeRow form; none when the
    // row did not exist (before an insert, after a delete).
    std::optional<QByteArray> before;
    std::optional<QByteArray> after;

    // The storage value of `column` (any letter case) in the before or after
    // image; invalid when that image or column is absent.
    QVariant value(const QString& column, bool afterChange) const;
    bool changed(const QString& column) const;
};

using ChangeListener = std::function<void(const QList<RowChange>& committed)>;
// One listener for the whole program; an empty function stops the reports.
// Writers gather the images only while a listener is set.
void setChangeListener(ChangeListener listener);
bool changesListened();
void reportChanges(const QList<RowChange>& committed);

// The columns of `table` in `schema` of `db` but the rowid alias, in file order.
QStringList imageColumns(SqliteDb& db, const QString& schema, const QString& table);
// Reads rows of `table` in `schema` of `db`, as they are now, in RowChange's
// image form; one prepared statement for many rows.
class RowImageReader {
public:
    RowImageReader(SqliteDb& db, const QString& schema, const QString& table, const QStringList& columns);
    ~RowImageReader();
    std::optional<QByteArray> read(qint64 rowid);

private:
    std::unique_ptr<Statement> select_;
};

std::optional<QByteArray> readRowImage(SqliteDb& db, const QString& schema, const QString& table,
                                       const QStringList& columns, qint64 rowid);

} // namespace store
