// SPDX-License-Identifier: GPL-2.0-or-later
// Batched reads of a table's rows by rowid, kept in a bounded cache.
#include "row_cache.h"

#include "field_text.h"
#include "sqlite_db.h"
#include "table_order.h"

#include <QStringList>
#include <algorithm>

namespace store {

// Holds converted rows in a hash by rowid, with a queue of the order they were read in for
// dropping the oldest. open() prepares one statement with a fixed number of rowid marks and must
// run before fetchAround(), which fills the hash; find() only looks there and never reads the
// file.
RowCache::RowCache(int limit, int batch) : limit_(limit), batch_(batch) {}

RowCache::~RowCache() = default;

void RowCache::open(SqliteDb& db, const QString& table, const QList<FieldDef>& fields) {
    fields_ = fields;
    QStringList columns, marks;
    for (const FieldDef& f : fields)
        columns << quoteIdentifier(f.name);
    for (int i = 1; i <= batch_; ++i)
        marks << QStringLiteral("?%1").arg(i);
    select_ = std::make_unique<Statement>(
        db, QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid IN (%3)")
                .arg(columns.join(QLatin1Char(',')), quoteIdentifier(table), marks.join(QLatin1Char(','))));
}

void RowCache::close() {
    select_.reset();
    clear();
}

const RowCache::Record* RowCache::find(qint64 rowid) const {
    const auto it = rows_.constFind(rowid);
    return it == rows_.constEnd() ? nullptr : &it.value();
}

void RowCache::fetchAround(const TableOrder& order, int position) {
    // With batch_ 64, position 100 covers positions 92 to 155 and position 3 covers 0 to 63; a
    // shorter order cuts the end.
    const int first = std::max(0, position - batch_ / 8);
    const int last = std::min(order.size(), first + batch_);
    Statement& batch = *select_;
    // The reset also clears the old bindings: marks left unbound are null and match no rowid, so
    // one statement serves a partly filled batch.
    batch.reset();
    int bound = 0;
    for (int p = first; p < last; ++p) {
        const qint64 rowid = order.rowidAt(p);
        if (!rows_.contains(rowid))
            batch.bind(++bound, QVariant::fromValue(rowid));
    }
    // Room is made before reading, counting the bound rowids as if all will be found.
    while (rows_.size() + bound > limit_ && !readOrder_.isEmpty())
        rows_.remove(readOrder_.dequeue());
    while (batch.step()) {
        Record record(fields_.size());
        for (int i = 0; i < fields_.size(); ++i)
            record[i] = fieldtext::fromStorage(fields_[i].kind, batch.column(i + 1));
        const qint64 rowid = batch.columnInt64(0);
        rows_.insert(rowid, std::move(record));
        readOrder_.enqueue(rowid);
    }
    batch.reset();
}

void RowCache::replaceIfHeld(qint64 rowid, const Record& record) {
    if (rows_.contains(rowid))
        rows_.insert(rowid, record);
}

void RowCache::remove(qint64 rowid) { rows_.remove(rowid); }

void RowCache::clear() {
    rows_.clear();
    readOrder_.clear();
}

} // namespace store
