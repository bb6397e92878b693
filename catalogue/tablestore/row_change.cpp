// SPDX-License-Identifier: GPL-2.0-or-later
// Row images read through the cursor's own connection, and the one listener.
#include "row_change.h"

#include "sqlite_db.h"

namespace store {
namespace {

// Reads rows as byte images, looks columns up in them and passes committed changes to one
// listener, kept in a function-local static that the setter replaces and the reporting functions
// consult. An image carries no column names, so RowChange::columns must list them in the order
// RowImageReader selected them.
ChangeListener& listener() {
    static ChangeListener theListener;
    return theListener;
}

} // namespace

QVariant RowChange::value(const QString& column, bool afterChange) const {
    const std::optional<QByteArray>& image = afterChange ? after : before;
    if (!image)
        return {};
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return Statement::decodeColumn(*image, i);
    return {};
}

bool RowChange::changed(const QString& column) const {
    const QVariant was = value(column, false);
    const QVariant now = value(column, true);
    // An absent image reads as null, so inserting a row with a null column is no change of that
    // column. The null test also catches a step between null and a value that compare equal.
    return was != now || was.isNull() != now.isNull();
}

void setChangeListener(ChangeListener newListener) { listener() = std::move(newListener); }

bool changesListened() { return bool(listener()); }

void reportChanges(const QList<RowChange>& committed) {
    if (listener() && !committed.isEmpty())
        listener()(committed);
}

QStringList imageColumns(SqliteDb& db, const QString& schema, const QString& table) {
    Statement info(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoteIdentifier(schema), quoteIdentifier(table)));
    QStringList columns;
    while (info.step()) {
        // Column 5 is the place in the primary key, column 2 the declared type. A sole key
        // declared INTEGER is another name for the rowid, which RowChange keeps separately; INT
        // would be an ordinary column.
        const bool rowidAlias =
            info.columnInt64(5) == 1 && info.column(2).toString().trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (!rowidAlias)
            columns << info.column(1).toString();
    }
    return columns;
}

RowImageReader::RowImageReader(SqliteDb& db, const QString& schema, const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    select_ = std::make_unique<Statement>(db, QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid=?1")
                                                  .arg(quoted.join(QLatin1Char(',')), quoteIdentifier(schema),
                                                       quoteIdentifier(table)));
}

RowImageReader::~RowImageReader() = default;

std::optional<QByteArray> RowImageReader::read(qint64 rowid) {
    select_->reset();
    select_->bind(1, QVariant::fromValue(rowid));
    std::optional<QByteArray> image;
    if (select_->step())
        image = select_->encodeRow();
    // The image is a copy by now; the reset ends the read, so the statement holds no read lock
    // between calls.
    select_->reset();
    return image;
}

std::optional<QByteArray> readRowImage(SqliteDb& db, const QString& schema, const QString& table,
                                       const QStringList& columns, qint64 rowid) {
    return RowImageReader(db, schema, table, columns).read(rowid);
}

} // namespace store
