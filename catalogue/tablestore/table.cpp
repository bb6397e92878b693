// SPDX-License-Identifier: GPL-2.0-or-later
// Table cursor: one SQLite file per table, the current record and its edit
// buffer, orders as sorted rowid lists kept in memory, locate, and the changes
// of other programs. Rows are read through a RowCache; an order asked for ahead
// is built by a BackgroundOrder; the fields and indexes come from table_schema.
#include "table.h"

#include "background_order.h"
#include "field_text.h"
#include "file_reason.h"
#include "ordered_scan.h"
#include "row_cache.h"
#include "row_change.h"
#include "sqlite_db.h"
#include "store_error.h"
#include "table_order.h"
#include "table_schema.h"
#include "word_search.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_set>
#include <utility>

namespace store {
namespace {

// How often moves and locates look for commits of other connections.
constexpr qint64 kSyncIntervalMs = 100;

// A title search in another order than the title's own first reads this many
// records of it when more than one record in kProbeShare may match.
constexpr int kProbeRecords = 256;
// Worked out in positionWithPrefix: with 1600 records, a bound of 100 possible matches gives 100 *
// 16 = 1600, which is not above the size, so no probe is made; a bound of 101 gives 1616 and the
// probe runs.
constexpr int kProbeShare = 16;

// Tables of fewer records have an order by a field sorted at once: it takes
// a few milliseconds.
constexpr int kLookupInBackground = 20000;

using Record = QList<QVariant>;

} // namespace

// Everything the cursor keeps between calls, tied together by rowids: an order turns a position
// into a rowid, the row cache turns a rowid into values, and `buffer` holds the values of
// `currentRowid`. A change to a record has to reach the orders, the cache, the word search and the
// orders still being built, or positions and values drift apart.
struct Table::Impl {
    QString path;
    QString name;
    QString label;  // file name for messages
    QString absolutePath;
    QStringList imageColumns;  // columns of the row images of this table's changes
    // Declared before the statements on purpose of destruction: members go in reverse order, so
    // the statements below are finalized while their connection still exists.
    SqliteDb db;
    bool readOnly = false;
    QHash<QString, FieldKind> kindOverrides;  // lower-case field name -> kind

    QList<IndexInfo> indexes;
    // What the setters asked for, kept while the table is closed so that open() can choose the
    // order. Setting one of the two clears the other.
    QString requestedIndexName;
    QString requestedFieldNames;
    int currentIndex = -1;  // into indexes; -1: rowid order
    // Keyed by position in `indexes`, by -1 for rowid order, or by lookupKey() below that. While
    // the table is open it holds an entry for `currentIndex`. A std::map keeps references to its
    // entries valid when others are added, which the references returned by orderByField rely on.
    std::map<int, TableOrder> orders;
    BackgroundOrder pendingOrder;  // prepareOrder
    BackgroundOrder pendingLookup;  // prepareLookup
    // A large table's orders read again after another program's commit, by
    // key as in `orders`, which holds the old ones until these are taken over.
    BackgroundOrder refreshing;
    std::vector<int> refreshNext;  // keys read again after it
    bool refreshAgain = false;     // another commit came while they were read
    std::future<void> lettingGo;   // old orders freed on a thread of their own
    WordSearch words;

    // Selects the columns in the order of the field list, so column i of its row is field i;
    // fetchRecord depends on that.
    std::unique_ptr<Statement> selectByRowid;
    std::map<int, std::unique_ptr<Statement>> locateByField;  // exact locates, by field
    std::unique_ptr<Statement> dataVersion;
    qint64 knownVersion = 0;
    QElapsedTimer sinceSync;
    RowCache rows;

    Record buffer;          // current record, or the edit/insert buffer
    Record original;        // the record as read from the file when the edit began
    // -1 while there is no stored record behind the buffer: in an empty table and during an
    // insert.
    qint64 currentRowid = -1;
    // Set by setCurrentValue. It decides in checkBrowseMode whether leaving an edit posts the
    // buffer or drops it.
    bool modified = false;
    int savedPosition = -1; // position before an insert began
    std::optional<RowChange> written;  // by the last writeRecord, while changes are listened for

    // Uses at(), so a missing entry for the current index throws instead of quietly creating an
    // empty order.
    TableOrder& order() { return orders.at(currentIndex); }
    bool hasOrder() const { return orders.count(currentIndex) != 0; }
};

// Nothing is read from disk yet. The table's name is taken from the file name without its last
// suffix, so "a.b.db" gives "a.b"; open() replaces it with the spelling the database itself uses.
Table::Table(QString filePath, QObject* parent) : DataSet(parent), d(std::make_unique<Impl>()) {
    d->path = std::move(filePath);
    d->label = QFileInfo(d->path).fileName();
    d->name = QFileInfo(d->path).completeBaseName();
}

// The background builds are dropped while Impl is still whole. The callback handed to `refreshing`
// captures this object, so that build must not outlive it.
Table::~Table() {
    d->pendingOrder.drop();
    d->pendingLookup.drop();
    d->refreshing.drop();
}

namespace {
// Orders by one field that no index names (prepareLookup) are held beside
// the indexes' orders under keys below -1 (-1: record-number order).
int lookupKey(int field) { return -2 - field; }
} // namespace

QString Table::filePath() const { return d->path; }

// Takes effect at the next open(), where the overrides are laid over the kinds read from the file.
// The lower-case key makes the field name match in any case.
void Table::setFieldKind(const QString& fieldName, FieldKind kind) {
    d->kindOverrides.insert(fieldName.toLower(), kind);
}
QString Table::tableName() const { return d->name; }
bool Table::isReadOnly() const { return d->readOnly; }
SqliteDb& Table::connection() { return d->db; }

// Reads the schema, prepares the statements and builds the first order before the state becomes
// Browse. A failure up to that point undoes everything and leaves the table closed; the signals go
// out last, when the cursor stands on the first record.
void Table::open() {
    if (isOpen())
        return;
    // A relative path is resolved against the working directory of the moment, here and wherever
    // the path is handed to a background build.
    const QFileInfo file(QDir::current(), d->path);
    if (!file.exists())
        throw StoreError(QStringLiteral("Soubor tabulky „%1“ nebyl nalezen (složka %2).")
                             .arg(d->label, QDir::toNativeSeparators(file.absolutePath())));
    // A write-protected file stays protected also for the administrator.
    const bool protectedFile = writeProtected(file.absoluteFilePath());
    d->db.open(file.absoluteFilePath(), protectedFile, false, d->label);
    // Page cache for the row cache's batch reads around the current record;
    // whole-table passes read each page once and gain nothing from more.
    d->db.exec(QStringLiteral("PRAGMA cache_size=-4000"));
    try {
        Statement find(d->db, QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
        find.bind(1, d->name);
        if (!find.step())
            throw StoreError(QStringLiteral("Soubor „%1“ neobsahuje tabulku „%2“.").arg(d->label, d->name));
        // The search ignored case, so the name is replaced by the one stored in the schema, and
        // later statements and messages use that spelling.
        d->name = find.column(0).toString();
        QList<FieldDef> fields = readFields(d->db, d->name);
        for (FieldDef& f : fields)
            f.kind = d->kindOverrides.value(f.name.toLower(), f.kind);
        d->readOnly = protectedFile || d->db.isReadOnly();
        d->indexes = readIndexes(d->db, d->name, fields);
        d->absolutePath = file.absoluteFilePath();
        d->imageColumns = imageColumns(d->db, QStringLiteral("main"), d->name);
        // Has to come before the index is chosen below: findIndexByFields compares names through
        // fieldDef, which needs the field list in place.
        setFields(fields);
        QStringList columns;
        for (const FieldDef& f : fields)
            columns << quoteIdentifier(f.name);
        d->selectByRowid = std::make_unique<Statement>(
            d->db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?1")
                       .arg(columns.join(QLatin1Char(',')), quoteIdentifier(d->name)));
        d->rows.open(d->db, d->name, fields);
        d->dataVersion = std::make_unique<Statement>(d->db, QStringLiteral("PRAGMA data_version"));
        // Noted before the order is built. If another program commits in between, the next look
        // finds a newer number and reads again; noted afterwards, that commit would go unnoticed.
        d->knownVersion = currentDataVersion();
        d->sinceSync.start();
        // Field names win over an index name. With neither set, findIndexByName gets an empty name
        // and returns -1, the rowid order.
        d->currentIndex = d->requestedFieldNames.isEmpty() ? findIndexByName(d->requestedIndexName)
                                                           : findIndexByFields(d->requestedFieldNames);
        d->orders[d->currentIndex].build(d->db, d->name, fields,
                                         d->currentIndex < 0 ? IndexInfo{} : d->indexes[d->currentIndex]);
    } catch (...) {
        // The statements go before the connection, because SQLite does not fully close a
        // connection that still has prepared statements.
        d->selectByRowid.reset();
        d->rows.close();
        d->locateByField.clear();
        d->dataVersion.reset();
        d->orders.clear();
        d->db.close();
        setFields({});
        throw;
    }
    setState(DataSetState::Browse);
    const bool empty = d->order().size() == 0;
    placeAt(empty ? -1 : 0);
    setBofEof(true, empty);
    // The table already counts as open here, so a failure goes through close(), which resets the
    // cursor and state and tells the listeners, instead of the bare clean-up above.
    try {
        currentMoved();
    } catch (...) {
        close();
        throw;
    }
    emit rowsChanged();
    emit recordChanged();
    if (!empty)
        emit afterScroll();
}

// An edit or insert under way is discarded, not posted; a caller that wants it kept has to post
// first. The requested index and the field kind overrides survive for the next open().
void Table::close() {
    if (!isOpen())
        return;
    d->pendingOrder.drop();
    d->pendingLookup.drop();
    d->refreshing.drop();
    d->refreshNext.clear();
    d->refreshAgain = false;
    d->words.stop();
    d->modified = false;
    // As in open(), every statement is released before the connection closes.
    d->selectByRowid.reset();
    d->rows.close();
    d->locateByField.clear();
    d->dataVersion.reset();
    d->orders.clear();
    d->buffer.clear();
    d->currentRowid = -1;
    d->db.close();
    placeAt(-1);
    setBofEof(true, true);
    setState(DataSetState::Inactive);
    emit rowsChanged();
    emit recordChanged();
}

// Counts the current order in memory, not the file, so records added by another program appear
// after the next reread. A closed table gives 0.
int Table::recordCount() {
    return isOpen() ? d->order().size() : 0;
}

// Reads the one column in a single pass in whatever sequence SQLite gives, then arranges the texts
// by the current order. Entry p belongs to position p; a record in the order that the file no
// longer holds gives an empty text, so the positions still match.
QStringList Table::textsInOrder(const QString& fieldName) {
    if (!isOpen())
        return {};
    const FieldDef& def = fieldDef(field(fieldName).index());
    QHash<qint64, QString> byRowid;
    byRowid.reserve(recordCount());
    Statement scan(d->db, QStringLiteral("SELECT rowid, %1 FROM %2").arg(quoteIdentifier(def.name), quoteIdentifier(d->name)));
    while (scan.step())
        byRowid.insert(scan.columnInt64(0), fieldtext::display(def.kind, fieldtext::fromStorage(def.kind, scan.column(1))));
    const TableOrder& order = d->order();
    QStringList texts;
    texts.reserve(order.size());
    for (int p = 0; p < order.size(); ++p)
        texts << byRowid.value(order.rowidAt(p));
    return texts;
}

// Goes through forEachStoredRecord with all field numbers and converts each column to its field's
// kind. One Record is filled anew for each row, so a visitor that wants to keep the values has to
// copy them.
void Table::forEachRecord(const std::function<void(const QList<QVariant>& values)>& visit) {
    const QList<FieldDef>& fields = fieldDefs();
    QList<int> all(fields.size());
    std::iota(all.begin(), all.end(), 0);
    Record record(fields.size());
    forEachStoredRecord(all, [&](std::span<const StoredColumn> stored) {
        for (int i = 0; i < fields.size(); ++i)
            record[i] = fieldtext::fromStorage(fields[i].kind, stored[size_t(i)].value());
        visit(record);
    });
}

// Visits the records in the current order. The span follows `fieldIndexes`, not the table: for {5,
// 2} its element 0 is field 5 and element 1 is field 2. Its byte views point into the row being
// read, so they must not be kept after the visitor returns.
void Table::forEachStoredRecord(const QList<int>& fieldIndexes,
                                const std::function<void(std::span<const StoredColumn> stored)>& visit) {
    if (!isOpen())
        return;
    QStringList columns;
    for (const int i : fieldIndexes)
        columns << quoteIdentifier(fieldDefs()[i].name);
    // Kept outside the callback so that its storage is used again from row to row.
    QList<StoredColumn> stored;
    scanInOrder(d->db, d->name, columns, d->order(), [&](const QByteArray& row) {
        Statement::splitRow(row, stored);
        visit(std::span<const StoredColumn>(stored.constData(), size_t(stored.size())).subspan(1));  // past the rowid
    });
}

namespace {

// The record of `rowid` as the file holds it now; nothing when it is gone.
std::optional<Record> fetchRecord(Statement& select, const QList<FieldDef>& fields, qint64 rowid) {
    // The first reset clears whatever an earlier call left, also one that ended in an exception.
    // The resets on the way out end the read, so that outside a transaction the statement keeps no
    // lock on the file between calls.
    select.reset();
    select.bind(1, QVariant::fromValue(rowid));
    if (!select.step()) {
        select.reset();
        return std::nullopt;
    }
    Record record(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        record[i] = fieldtext::fromStorage(fields[i].kind, select.column(i));
    select.reset();
    return record;
}

} // namespace

// Serves a value from the row cache and on a miss loads a batch around the position, so
// neighbouring rows come cheaply. The row is looked up again after the load. An invalid value
// means a position past the end or a record gone from the file. The position must not be negative.
QVariant Table::storedValueAt(int position, int fieldIndex) {
    if (position >= recordCount())
        return {};
    const qint64 rowid = d->order().rowidAt(position);
    const Record* row = d->rows.find(rowid);
    if (!row) {
        d->rows.fetchAround(d->order(), position);
        row = d->rows.find(rowid);
        if (!row)
            return {};
    }
    return (*row)[fieldIndex];
}

// Reads the buffer and not the file, so during an edit or insert it gives the values not yet
// posted.
QVariant Table::currentValue(int fieldIndex) {
    if (!isOpen() || fieldIndex >= d->buffer.size())
        return {};
    return d->buffer[fieldIndex];
}

// Makes the buffer match the position set by placeAt, so it has to follow every such move in
// Browse state. It overwrites the buffer, which is how cancel() and checkBrowseMode() throw
// unsaved changes away. Without a record at the position, or when its row cannot be read, the
// buffer holds one invalid value per field.
void Table::currentMoved() {
    const int position = recNo();
    if (position < 0 || position >= recordCount()) {
        d->currentRowid = -1;
        d->buffer = Record(fieldCount());
        return;
    }
    d->currentRowid = d->order().rowidAt(position);
    if (!d->rows.find(d->currentRowid))
        d->rows.fetchAround(d->order(), position);
    const Record* row = d->rows.find(d->currentRowid);
    d->buffer = row ? *row : Record(fieldCount());
}

void Table::setCurrentValue(int fieldIndex, const QVariant& value) {
    const FieldDef& def = fieldDef(fieldIndex);
    if (state() != DataSetState::Edit && state() != DataSetState::Insert)
        throw StoreError(QStringLiteral("Záznam tabulky „%1“ není otevřen pro úpravy; pole „%2“ nelze změnit.")
                             .arg(d->name, displayLabel(fieldIndex)));
    if (def.kind == FieldKind::AutoInc)
        throw StoreError(QStringLiteral("Hodnotu pole „%1“ přiděluje tabulka sama; nelze ji zapsat.").arg(displayLabel(fieldIndex)));
    // The conversion comes first: if it throws because the field cannot take the value, the buffer
    // keeps its old value and the record is not marked as modified.
    d->buffer[fieldIndex] = fieldtext::coerce(def.kind, value, displayLabel(fieldIndex));
    d->modified = true;
    emit recordChanged();
}

// Asked before an edit, insert or delete begins, so the refusal comes before anything has been
// typed or locked.
void Table::checkWritable() const {
    if (d->readOnly)
        throw writeProtectedError(d->name, QFileInfo(QDir::current(), d->path).absoluteFilePath());
}

void Table::edit() {
    if (!isOpen())
        throw StoreError(QStringLiteral("Tabulka „%1“ není otevřena.").arg(d->name));
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        return;
    // An empty table has no record to edit, so the call starts an insert instead.
    if (recordCount() == 0) {
        insert();
        return;
    }
    checkWritable();
    // Another program may have changed the record since it was read.
    rereadCurrent();
    // The snapshot is taken after the reread. writeRecord compares the buffer with it to find the
    // changed fields and demands that the file still holds these values, so an older snapshot
    // would report conflicts that are none.
    d->original = d->buffer;
    d->modified = false;
    setState(DataSetState::Edit);
}

// Brings the current record up to date with the file. If it is gone, the whole table is read again
// before the error is thrown, so the cursor no longer stands on a missing record. If it has
// changed, the cache, the word search and the orders held in memory all get the new values.
void Table::rereadCurrent() {
    const qint64 rowid = d->currentRowid;
    std::optional<Record> fresh = fetchRecord(*d->selectByRowid, fieldDefs(), rowid);
    if (!fresh) {
        refresh();
        throw StoreError(QStringLiteral("Záznam tabulky „%1“ mezitím odstranil jiný program.").arg(d->name));
    }
    if (*fresh == d->buffer)
        return;
    d->buffer = *fresh;
    d->rows.replaceIfHeld(rowid, *fresh);
    d->refreshing.touch(rowid);
    d->words.put(rowid, *fresh);
    // The changed values may sort elsewhere, so the record is taken out of each order and put back
    // by its new key. The position in the current order moves the cursor along with the record.
    for (auto& [index, order] : d->orders) {
        order.remove(rowid);
        const int at = order.insert(rowid, d->buffer);
        if (index == d->currentIndex)
            placeAt(at);
    }
    emit rowsChanged();
    emit recordChanged();
}

QString Table::changedUnderneath(const QStringList& fields) const {
    return QStringLiteral("Záznam tabulky „%1“ mezitím změnil jiný program (pole %2); "
                          "změna nebyla uložena. Zrušte úpravu a proveďte ji znovu.")
        .arg(d->name, fields.join(QStringLiteral(", ")));
}

void Table::insert() { beginInsert(false); }
void Table::append() { beginInsert(true); }

// Opens an empty buffer for a new record. checkBrowseMode runs first because it may post an
// earlier edit and move the cursor; only then is the position worth saving for cancel().
void Table::beginInsert(bool atEnd) {
    if (!isOpen())
        throw StoreError(QStringLiteral("Tabulka „%1“ není otevřena.").arg(d->name));
    checkBrowseMode();
    checkWritable();
    d->savedPosition = recNo();
    // A provisional place, since finishPost puts the record where its order wants it. An append
    // stands one past the last record; an insert stands at the current one, and in an empty table
    // the position -1 is raised to 0.
    placeAt(atEnd ? recordCount() : std::max(recNo(), 0));
    d->currentRowid = -1;
    d->buffer = Record(fieldCount());
    d->modified = false;
    setBofEof(false, false);
    setState(DataSetState::Insert);
    emit recordChanged();
    emit afterScroll();
}

// Writes the buffer inside a transaction, then settles the cursor, then reports the change. If the
// write fails, the exception leaves the state and the buffer as they were, so the user can correct
// the record and post again or cancel.
void Table::post() {
    if (state() != DataSetState::Edit && state() != DataSetState::Insert)
        return;
    if (state() == DataSetState::Edit && d->buffer == d->original) {
        // Nothing to write: no lock to wait for.
        finishPost(d->currentRowid);
        return;
    }
    // One transaction, so that the row images read around the write hold
    // nothing of another program's commits.
    d->db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    qint64 rowid = -1;
    try {
        rowid = writeRecord(d->db, QStringLiteral("main"));
        d->db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // The rollback undoes the write this describes, so it must not be reported later.
        d->written.reset();
        try {
            d->db.exec(QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) {
            // Closing the connection or the next transaction drops it anyway.
        }
        throw;
    }
    std::optional<RowChange> change = takeWritten();
    finishPost(rowid);
    // Listeners hear of the change last, when it is committed and the cursor already shows the
    // stored record.
    if (change)
        reportChanges({*change});
}

// Hands the change over and empties the member, so one write cannot be reported twice.
std::optional<RowChange> Table::takeWritten() { return std::exchange(d->written, std::nullopt); }

// The name is not checked here; writeRecord skips a required name that the table does not have.
void Table::setRequired(const QString& fieldName) { required_ << fieldName; }

// Writes the buffer as an INSERT or UPDATE through the given connection, where `schema` names the
// database holding the table, and returns the rowid. It opens no transaction: the caller brackets
// it with BEGIN and COMMIT and afterwards calls takeWritten and finishPost, as post() does.
qint64 Table::writeRecord(SqliteDb& db, const QString& schema) {
    d->written.reset();
    const QList<FieldDef>& fields = fieldDefs();
    const bool listened = changesListened();
    const auto image = [&](qint64 rowid) { return readRowImage(db, schema, d->name, d->imageColumns, rowid); };
    // Checked before any statement runs. The displayed text is trimmed, so a field holding nothing
    // but spaces counts as empty.
    for (const QString& name : std::as_const(required_)) {
        const int index = fieldIndex(name);
        if (index >= 0 && fieldtext::display(fields[index].kind, d->buffer[index]).trimmed().isEmpty())
            throw StoreError(QStringLiteral("Pole „%1“ musí být vyplněno; záznam nelze uložit.").arg(displayLabel(index)));
    }
    const QString table = quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(d->name);
    if (state() == DataSetState::Insert) {
        QStringList columns, marks;
        QList<QVariant> values;
        for (int i = 0; i < fields.size(); ++i) {
            // Left out of the INSERT so that SQLite assigns the number; finishPost reads it back.
            if (fields[i].kind == FieldKind::AutoInc)
                continue;
            columns << quoteIdentifier(fields[i].name);
            // Numbered by the values collected so far, not by the field: if field 0 is skipped as
            // AutoInc, field 1 is bound to ?1.
            marks << QStringLiteral("?%1").arg(values.size() + 1);
            values << fieldtext::toStorage(fields[i].kind, d->buffer[i]);
        }
        Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (int i = 0; i < values.size(); ++i)
            insert.bind(i + 1, values[i]);
        insert.step();
        // Read straight after the INSERT, because the connection remembers just the latest one.
        const qint64 rowid = db.lastInsertRowid();
        if (listened)
            d->written = RowChange{d->absolutePath, d->name, d->imageColumns, rowid, std::nullopt, image(rowid)};
        return rowid;
    }
    // Only the fields changed in this edit are written, and only while the
    // file still holds for them what the edit began with: changes another
    // program made meanwhile are never overwritten.
    const qint64 rowid = d->currentRowid;
    QStringList assignments, conditions, names;
    QList<QVariant> newValues, oldValues;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == FieldKind::AutoInc)
            continue;
        const QVariant now = fieldtext::toStorage(fields[i].kind, d->buffer[i]);
        const QVariant before = fieldtext::toStorage(fields[i].kind, d->original.value(i));
        // A null text and an empty text can compare equal as QVariants, so nullness is compared as
        // well; otherwise a change from one to the other would be lost.
        if (now == before && now.isNull() == before.isNull())
            continue;
        names << fields[i].name;
        newValues << now;
        oldValues << before;
    }
    // The buffer can differ from the original and still store the same values. Then no row is
    // written and no change is noted.
    if (names.isEmpty())
        return rowid;
    const int n = int(names.size());
    for (int i = 0; i < n; ++i) {
        assignments << QStringLiteral("%1=?%2").arg(quoteIdentifier(names[i])).arg(i + 1);
        // IS also matches NULL with NULL, where = would not. With two changed fields a and b the
        // statement reads SET "a"=?1,"b"=?2 WHERE rowid=?5 AND "a" IS ?3 AND "b" IS ?4: new values
        // first, then old ones, the rowid last.
        conditions << QStringLiteral("%1 IS ?%2").arg(quoteIdentifier(names[i])).arg(n + i + 1);
    }
    Statement update(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3 AND %4")
                             .arg(table, assignments.join(QLatin1Char(',')))
                             .arg(2 * n + 1)
                             .arg(conditions.join(QStringLiteral(" AND "))));
    for (int i = 0; i < n; ++i) {
        update.bind(i + 1, newValues[i]);
        update.bind(n + i + 1, oldValues[i]);
    }
    update.bind(2 * n + 1, QVariant::fromValue(rowid));
    // The earlier image has to be read before the UPDATE runs; the later one is read after it,
    // within the same transaction.
    const std::optional<QByteArray> before = listened ? image(rowid) : std::nullopt;
    update.step();
    // No row matched the conditions: either the record is gone or one of the edited fields holds
    // another value now. Reading the record by rowid tells which, and the caller's rollback
    // follows the exception.
    if (db.changes() != 1) {
        if (!fetchRecord(*d->selectByRowid, fields, rowid))
            throw StoreError(QStringLiteral("Záznam tabulky „%1“ mezitím odstranil jiný program; změnu nelze uložit.")
                                 .arg(d->name));
        throw StoreError(changedUnderneath(names));
    }
    if (listened)
        d->written = RowChange{d->absolutePath, d->name, d->imageColumns, rowid, before, image(rowid)};
    return rowid;
}

// Settles the cursor after a write, or after an edit that changed nothing. The record is read back
// from the file, so the buffer shows what was stored, including an assigned number.
void Table::finishPost(qint64 rowid) {
    const QList<FieldDef>& fields = fieldDefs();
    d->rows.remove(rowid);
    // An order under construction may have read this row before the write. The touched rowids are
    // the ones to be read again when it is taken over, through the function passed to take().
    d->pendingOrder.touch(rowid);
    d->pendingLookup.touch(rowid);
    d->refreshing.touch(rowid);
    d->buffer = fetchRecord(*d->selectByRowid, fields, rowid).value_or(Record(fields.size()));
    d->currentRowid = rowid;
    d->words.put(rowid, d->buffer);
    int position = 0;
    for (auto& [index, order] : d->orders) {
        // A new record and a changed key are handled alike: out by rowid, back in by the stored
        // values. The other orders are kept up too, so switching to one later needs no rebuild.
        order.remove(rowid);
        const int at = order.insert(rowid, d->buffer);
        if (index == d->currentIndex)
            position = at;
    }
    placeAt(position);
    setBofEof(false, false);
    d->modified = false;
    setState(DataSetState::Browse);
    emit rowsChanged();
    emit recordChanged();
    emit afterPost();
}

// Drops the buffer and returns to Browse. An edit stays at its position and reloads the record; an
// insert goes back to where the cursor stood before it. In any other state nothing happens.
void Table::cancel() {
    if (state() == DataSetState::Edit) {
        d->modified = false;
        currentMoved();
        setState(DataSetState::Browse);
        emit recordChanged();
    } else if (state() == DataSetState::Insert) {
        d->modified = false;
        // The saved position is limited to the last record. In an empty table this gives -1, which
        // currentMoved takes as no record.
        placeAt(std::min(d->savedPosition, recordCount() - 1));
        currentMoved();
        setBofEof(recordCount() == 0, recordCount() == 0);
        setState(DataSetState::Browse);
        emit recordChanged();
        emit afterScroll();
    }
}

// The number means something just in comparison with an earlier one from the same connection. The
// second rewind ends the statement, so it does not stay open as a running read.
qint64 Table::currentDataVersion() {
    d->dataVersion->rewind();
    const qint64 version = d->dataVersion->step() ? d->dataVersion->columnInt64(0) : 0;
    d->dataVersion->rewind();
    return version;
}

// Called on the way into moves and searches. A finished background order is taken over at every
// call; the file itself is looked at no more than once per kSyncIntervalMs, since that costs a
// read.
void Table::syncWithFile() {
    adoptRefreshed();
    if (d->sinceSync.elapsed() < kSyncIntervalMs)
        return;
    d->sinceSync.restart();
    const qint64 version = currentDataVersion();
    if (version != d->knownVersion) {
        // Stored before refresh(), which comes back here through checkBrowseMode. With the timer
        // restarted and the number known, that nested call finds nothing to do and the recursion
        // ends.
        d->knownVersion = version;
        refresh();
    }
}

// Looks for other programs' commits outside any move and tells whether the table was read again.
// It does nothing during an edit or insert, because a refresh would end it.
bool Table::refreshIfChanged() {
    if (state() != DataSetState::Browse || lockWaitShowing())
        return false;
    // A file locked by another program is looked at again next time, never waited for:
    // the wait would run the event loop that calls this look again.
    d->db.setWaitsForLocks(false);
    qint64 version = 0;
    try {
        version = currentDataVersion();
    } catch (...) {
        d->db.setWaitsForLocks(true);
        throw;
    }
    d->db.setWaitsForLocks(true);
    // This look counts as one of the timed ones, so a move right after it does not ask the file
    // again.
    d->sinceSync.restart();
    if (version == d->knownVersion)
        return false;
    d->knownVersion = version;
    refresh();
    return true;
}

// Brings the cursor to Browse before a move, search or change of order. A modified record is
// posted, and if that throws, the caller's operation stops with the edit still open. An unmodified
// edit or insert is simply dropped. In Browse it uses the occasion to look for other programs'
// commits.
void Table::checkBrowseMode() {
    if (state() == DataSetState::Browse)
        syncWithFile();
    if (state() != DataSetState::Edit && state() != DataSetState::Insert)
        return;
    if (d->modified) {
        post();
        return;
    }
    const bool wasInsert = state() == DataSetState::Insert;
    if (wasInsert)
        placeAt(std::min(d->savedPosition, recordCount() - 1));
    currentMoved();
    setState(DataSetState::Browse);
    emit recordChanged();
}

// Removes the current record from the file, then from everything kept in memory. During an insert
// there is no stored record yet, so deleting means cancelling.
void Table::deleteRecord() {
    if (!isOpen())
        throw StoreError(QStringLiteral("Tabulka „%1“ není otevřena.").arg(d->name));
    if (state() == DataSetState::Insert) {
        cancel();
        return;
    }
    if (recordCount() == 0)
        throw StoreError(QStringLiteral("Tabulka „%1“ je prázdná; není co odstranit.").arg(d->name));
    checkWritable();
    const qint64 rowid = d->currentRowid;
    std::optional<RowChange> change;
    // The record goes only while the file holds it as shown, checked inside
    // the deleting transaction.
    d->db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // The transaction already holds SQLite's write lock, so no other program can change the
        // record between this comparison and the DELETE.
        const std::optional<Record> fresh = fetchRecord(*d->selectByRowid, fieldDefs(), rowid);
        if (!fresh)
            throw StoreError(QStringLiteral("Záznam tabulky „%1“ mezitím odstranil jiný program.").arg(d->name));
        if (*fresh != d->buffer) {
            QStringList changed;
            for (int i = 0; i < fresh->size(); ++i)
                if (fresh->at(i) != d->buffer.value(i))
                    changed << fieldDef(i).name;
            throw StoreError(QStringLiteral("Záznam tabulky „%1“ mezitím změnil jiný program (pole %2); "
                                            "nebyl odstraněn.").arg(d->name, changed.join(QStringLiteral(", "))));
        }
        if (changesListened())
            change = RowChange{d->absolutePath, d->name, d->imageColumns, rowid,
                               readRowImage(d->db, QStringLiteral("main"), d->name, d->imageColumns, rowid), std::nullopt};
        Statement remove(d->db, QStringLiteral("DELETE FROM %1 WHERE rowid=?1").arg(quoteIdentifier(d->name)));
        remove.bind(1, QVariant::fromValue(rowid));
        remove.step();
        d->db.exec(QStringLiteral("COMMIT"));
    } catch (const StoreError&) {
        try {
            d->db.exec(QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) {
            // Closing the connection or the next transaction drops it anyway.
        }
        // The cursor shows the record as the file holds it now.
        if (fetchRecord(*d->selectByRowid, fieldDefs(), rowid))
            rereadCurrent();
        else
            refresh();
        throw;
    }

    // Reached after the commit. The orders still being built are told too, or they would bring the
    // deleted rowid back when they are taken over.
    d->rows.remove(rowid);
    d->pendingOrder.touch(rowid);
    d->pendingLookup.touch(rowid);
    d->refreshing.touch(rowid);
    for (auto& [index, order] : d->orders)
        order.remove(rowid);
    d->words.remove(rowid);
    d->modified = false;
    const int count = recordCount();
    // The following record moves up into the freed position. With 5 records, deleting position 2
    // leaves the cursor at 2 on the next record, while deleting position 4 gives min(4, 3) = 3,
    // the new last one; an emptied table gives -1.
    placeAt(count == 0 ? -1 : std::min(recNo(), count - 1));
    setBofEof(count == 0, count == 0);
    currentMoved();
    setState(DataSetState::Browse);
    emit rowsChanged();
    emit recordChanged();
    emit afterScroll();
    if (change)
        reportChanges({*change});
}

// An empty name stands for rowid order and gives -1. An unknown name throws instead of falling
// back to another order.
int Table::findIndexByName(const QString& indexName) const {
    if (indexName.isEmpty())
        return -1;
    for (int i = 0; i < d->indexes.size(); ++i)
        if (d->indexes[i].name.compare(indexName, Qt::CaseInsensitive) == 0)
            return i;
    throw StoreError(QStringLiteral("Tabulka „%1“ (soubor „%2“) nemá index „%3“. Index lze doplnit nástrojem sqlite3; "
                                    "příkazy pro tabulky katalogu a jejich indexy uvádí README v části „Soubory tabulek“.")
                         .arg(d->name, d->label, indexName));
}

// The fields must agree in number and sequence, apart from case and blanks around the names: "A;
// B" finds an index on a and b, but not one on b and a or on a alone.
int Table::findIndexByFields(const QString& fieldNames) const {
    const QStringList wanted = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < d->indexes.size(); ++i) {
        const IndexInfo& index = d->indexes[i];
        bool same = index.fields.size() == wanted.size();
        for (int f = 0; same && f < wanted.size(); ++f)
            same = fieldDef(index.fields[f]).name.compare(wanted[f].trimmed(), Qt::CaseInsensitive) == 0;
        if (same)
            return i;
    }
    throw StoreError(QStringLiteral("Tabulka „%1“ (soubor „%2“) nemá index pro pole %3. Index lze doplnit nástrojem sqlite3; "
                                    "příkazy pro tabulky katalogu a jejich indexy uvádí README v části „Soubory tabulek“.")
                         .arg(d->name, d->label, fieldNames));
}

// Switches the order while the cursor stays on its record; just the position changes. The order
// comes from the cheapest source: one already in memory, one being read again or prepared in the
// background, and at last a build on the spot.
void Table::selectOrder(int index) {
    checkBrowseMode();
    awaitRefreshed(index);
    if (d->orders.count(index) == 0 && d->pendingOrder.isFor(index))
        adoptPendingOrder();
    if (d->orders.count(index) == 0)
        d->orders[index].build(d->db, d->name, fieldDefs(), index < 0 ? IndexInfo{} : d->indexes[index]);
    d->currentIndex = index;
    if (d->currentRowid >= 0)
        placeAt(d->order().positionOf(d->currentRowid));
    emit rowsChanged();
}

// The order is selected before the request is stored, so an unknown name on an open table throws
// and leaves the earlier request standing.
void Table::setIndexName(const QString& indexName) {
    if (isOpen())
        selectOrder(findIndexByName(indexName));
    d->requestedIndexName = indexName;
    d->requestedFieldNames.clear();
}

QString Table::indexName() const {
    return isOpen() && d->currentIndex >= 0 ? d->indexes[d->currentIndex].name : d->requestedIndexName;
}

void Table::setIndexFieldNames(const QString& fieldNames) {
    if (isOpen())
        selectOrder(findIndexByFields(fieldNames));
    d->requestedFieldNames = fieldNames;
    d->requestedIndexName.clear();
}

QStringList Table::indexNames() const {
    QStringList names;
    for (const IndexInfo& index : d->indexes)
        names << index.name;
    return names;
}

// Moves to the first match in the current order and returns true; without a match the cursor stays
// where it is. Inexact text searches scan the column, exact ones search the current order if it
// sorts by the field, and the rest use a prepared SELECT.
bool Table::locate(const QString& fieldName, const QVariant& value, LocateOptions options) {
    const Field target = field(fieldName);
    checkBrowseMode();
    const FieldDef& def = fieldDef(target.index());
    const bool textMatch = def.kind == FieldKind::Text
        && (options.testFlag(LocateOption::CaseInsensitive) || options.testFlag(LocateOption::PartialKey));
    QSet<qint64> matches;
    if (textMatch) {
        const QString wanted = value.toString();
        if (wanted.isEmpty())
            return false;
        const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // The texts are compared here by QString, which folds letters outside ASCII as well;
        // SQLite's built-in NOCASE folds just A to Z.
        Statement scan(d->db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL")
                                  .arg(quoteIdentifier(def.name), quoteIdentifier(d->name)));
        while (scan.step()) {
            const QString text = scan.column(1).toString();
            const bool hit = options.testFlag(LocateOption::PartialKey) ? text.startsWith(wanted, cs)
                                                                        : text.compare(wanted, cs) == 0;
            if (hit)
                matches.insert(scan.columnInt64(0));
        }
    } else {
        // Looking up stores nothing: any text may be sought in a text field.
        const QVariant wanted = def.kind == FieldKind::Text
            ? (value.toString().isEmpty() ? QVariant() : QVariant(value.toString()))
            : fieldtext::coerce(def.kind, value, displayLabel(target.index()));
        if (!wanted.isValid())
            return false;
        // equalRange narrows the search to records whose sort key matches; the value itself is
        // then compared, because records with the same key may still hold different values.
        if (d->order().keyedBy(target.index())) {
            // The current order sorts by this field: search it in memory.
            const auto [first, last] = d->order().equalRange(wanted);
            for (int p = first; p < last; ++p)
                if (storedValueAt(p, target.index()) == wanted) {
                    moveToLocated(p);
                    return true;
                }
            return false;
        }
        // One statement per field is prepared at first use and kept until the table closes, so
        // repeated locates skip the preparation.
        auto& find = d->locateByField[target.index()];
        if (!find)
            find = std::make_unique<Statement>(d->db, QStringLiteral("SELECT rowid FROM %1 WHERE %2=?1")
                                                          .arg(quoteIdentifier(d->name), quoteIdentifier(def.name)));
        find->reset();
        find->bind(1, fieldtext::toStorage(def.kind, wanted));
        while (find->step())
            matches.insert(find->columnInt64(0));
        find->reset();
    }
    if (matches.isEmpty())
        return false;
    const TableOrder& order = d->order();
    int position = -1;
    // A single match is looked up directly. With several, the order is walked from its start, so
    // the first one as the user sees the table wins and not the one the file gave first.
    if (matches.size() == 1) {
        position = order.positionOf(*matches.begin());
    } else {
        for (int i = 0; i < order.size() && position < 0; ++i)
            if (matches.contains(order.rowidAt(i)))
                position = i;
    }
    // The file can already hold a record that the order in memory does not know yet; it counts as
    // not found.
    if (position < 0)
        return false;
    moveToLocated(position);
    return true;
}

void Table::moveToLocated(int position) {
    placeAt(position);
    setBofEof(false, false);
    currentMoved();
    emit recordChanged();
    emit afterScroll();
}

// Reads the table again after a commit by another program. checkBrowseMode comes first since it
// may post and move the cursor; the rowid and values noted after it let placeAfterReread find the
// record and see whether it changed. Prepared orders are dropped because they were read from the
// older contents.
void Table::refresh() {
    if (!isOpen())
        return;
    checkBrowseMode();
    const qint64 rowid = d->currentRowid;
    const Record shown = d->buffer;
    d->pendingOrder.drop();
    d->pendingLookup.drop();
    if (d->words.active())
        d->words.restart();
    d->rows.clear();
    // Large tables keep their old order for the moment, and so does any table with a reread under
    // way, so that the two ways of rebuilding do not mix.
    if (recordCount() >= kLookupInBackground || d->refreshing.building()) {
        refreshInBackground();
        // The old order goes on meanwhile: the records' values are read again.
        placeAfterReread(rowid, shown, recNo());
        return;
    }
    // Built aside and moved in when complete, so a failing read leaves the old orders in place.
    // Just the current order is rebuilt; the others return when they are needed.
    std::map<int, TableOrder> rebuilt;
    rebuilt[d->currentIndex].build(d->db, d->name, fieldDefs(), indexInfo(d->currentIndex));
    d->orders = std::move(rebuilt);
    placeAfterReread(rowid, shown, rowid >= 0 ? d->order().positionOf(rowid) : -1);
}

// Undoes lookupKey: field 3 has the key -2 - 3 = -5, and -2 - (-5) gives field 3 again. The key -1
// gives an empty IndexInfo, the rowid order.
IndexInfo Table::indexInfo(int key) const {
    if (key < -1)
        return IndexInfo{QString(), {-2 - key}, false};
    return key < 0 ? IndexInfo{} : d->indexes[key];
}

// Places the cursor after a reread. A negative position means the record is gone, and the first
// record takes its place, or none in an empty table. afterScroll is sent if another record or
// other values now show, so an unrelated commit does not disturb its handlers.
void Table::placeAfterReread(qint64 rowid, const QList<QVariant>& shown, int position) {
    if (position < 0)
        position = recordCount() > 0 ? 0 : -1;
    placeAt(position);
    setBofEof(position <= 0, recordCount() == 0);
    currentMoved();
    emit rowsChanged();
    emit recordChanged();
    if (d->currentRowid != rowid || d->buffer != shown)
        emit afterScroll();
}

void Table::refreshInBackground() {
    if (d->refreshing.building()) {
        // What is being read may have missed this commit: read once more after it.
        d->refreshAgain = true;
        return;
    }
    // One at a time, the current order first, which serves meanwhile; the
    // others are let go (what needs one waits for it): one order more in
    // memory at most.
    d->refreshNext.clear();
    d->refreshNext.push_back(d->currentIndex);
    std::vector<TableOrder> old;
    for (auto it = d->orders.begin(); it != d->orders.end();) {
        if (it->first == d->currentIndex) {
            ++it;
            continue;
        }
        d->refreshNext.push_back(it->first);
        old.push_back(std::move(it->second));
        it = d->orders.erase(it);
    }
    letGo(std::move(old));
    startNextRefresh();
}

// Takes the next key off the queue and starts reading its order. The callback does not touch the
// table itself: it queues a call to this object's thread, where adoptRefreshed runs. By then the
// table may be closed, hence the check, or in an edit; in that case a later syncWithFile takes the
// order over.
void Table::startNextRefresh() {
    if (!d->refreshNext.empty()) {
        const int key = d->refreshNext.front();
        d->refreshNext.erase(d->refreshNext.begin());
        d->refreshing.start(key, QFileInfo(QDir::current(), d->path).absoluteFilePath(), d->name, d->label,
                            fieldDefs(), indexInfo(key), [this] {
            QMetaObject::invokeMethod(this, [this] {
                if (!isOpen())
                    return;
                try {
                    adoptRefreshed();
                } catch (const StoreError&) {
                    // The next move reads the file again and reports it.
                }
            }, Qt::QueuedConnection);
        });
    }
}

// Frees large orders away from the calling thread. It waits for the previous batch first, so no
// more than one is being freed at a time.
void Table::letGo(std::vector<TableOrder>&& orders) {
    if (d->lettingGo.valid())
        d->lettingGo.wait();
    // The orders are moved into the task and cleared there, so the work of freeing them falls on
    // that thread. The future has to be kept: one from std::async waits for its task when
    // destroyed, so a temporary would block right here.
    d->lettingGo = std::async(std::launch::async, [orders = std::move(orders)]() mutable { orders.clear(); });
}

// Whether the order is yet to be taken over, be it queued, being read or already finished.
bool Table::refreshPending(int key) const {
    return d->refreshing.isFor(key) || std::count(d->refreshNext.begin(), d->refreshNext.end(), key) != 0;
}

// Narrower than refreshPending: an order that is read and just needs taking over does not count,
// since using it means no wait.
bool Table::refreshWaited(int key) const {
    return (d->refreshing.isFor(key) && !d->refreshing.ready())
        || std::count(d->refreshNext.begin(), d->refreshNext.end(), key) != 0;
}

// Finds a queued or running reread whose order sorts by this field alone, either a lookup order or
// an index with this single field. An index that has the field first and others after it does not
// count.
std::optional<int> Table::refreshKeyedBy(int target) const {
    std::vector<int> keys = d->refreshNext;
    if (d->refreshing.building())
        keys.push_back(d->refreshing.index());
    for (const int key : keys)
        if (key < -1 ? lookupKey(target) == key : key >= 0 && d->indexes[key].fields == QList<int>{target})
            return key;
    return std::nullopt;
}

// Taking an order over moves the cursor and reloads the buffer, which would destroy an edit or
// insert; a finished order therefore waits until the state is Browse.
void Table::adoptRefreshed() {
    if (d->refreshing.finished() && state() == DataSetState::Browse)
        adoptRefreshedOrder();
}

// Orders are read one at a time, so each pass takes over the one in progress, waiting if
// necessary, and starts the next. A key that is third in line needs three passes. Outside Browse
// it returns without waiting.
void Table::awaitRefreshed(int key) {
    while (refreshPending(key) && state() == DataSetState::Browse)
        adoptRefreshedOrder();
}

// Swaps in the order that `refreshing` has read, starts the next one, and places the cursor anew
// if the current order was replaced. There must be a reread under way when it is called.
void Table::adoptRefreshedOrder() {
    const int key = d->refreshing.index();
    TableOrder order;
    try {
        order = d->refreshing.take([this](qint64 rowid) { return fetchRecord(*d->selectByRowid, fieldDefs(), rowid); });
    } catch (const StoreError&) {
        // The old orders stay; the next move reads the file again.
        d->refreshNext.clear();
        d->refreshAgain = false;
        // No data version equals -1, so the next comparison counts as a change and starts a new
        // refresh.
        d->knownVersion = -1;
        throw;
    }
    const qint64 rowid = d->currentRowid;
    const Record shown = d->buffer;
    std::vector<TableOrder> old;
    // For the current key this yields the old order that served meanwhile; for the others, let go
    // when the reread began, it yields an empty one.
    old.push_back(std::exchange(d->orders[key], std::move(order)));
    letGo(std::move(old));
    // Before the cursor is placed: afterScroll's handlers may come back here.
    startNextRefresh();
    // A commit that came during the reread is dealt with once the queue has run out, and several
    // such commits cost one further round together. The flag is cleared in the same step.
    if (!d->refreshing.building() && std::exchange(d->refreshAgain, false))
        refreshInBackground();
    if (key == d->currentIndex)
        placeAfterReread(rowid, shown, rowid >= 0 ? d->order().positionOf(rowid) : -1);
}

// A preparation and no promise: if another order is already being built, nothing starts, and
// selectOrder builds the order itself when it is asked for.
void Table::prepareOrder(const QString& indexName) {
    if (!isOpen() || d->pendingOrder.building())
        return;
    const int index = findIndexByName(indexName);
    if (d->orders.count(index) != 0 || refreshPending(index))
        return;
    d->pendingOrder.start(index, QFileInfo(QDir::current(), d->path).absoluteFilePath(), d->name, d->label,
                          fieldDefs(), index < 0 ? IndexInfo{} : d->indexes[index]);
}

void Table::prepareWordSearch(const QStringList& fieldNames) {
    if (!isOpen())
        return;
    QList<int> searched;
    for (const QString& name : fieldNames)
        searched << field(name).index();
    d->words.start(QFileInfo(QDir::current(), d->path).absoluteFilePath(), d->name, d->label, fieldDefs(), searched);
}

bool Table::wordSearchReady() const { return d->words.ready(); }

// Gives the positions in the current order, ascending, of the records matching the typed words.
// The index yields rowids, so the order is walked and tested against them: with rowids 7, 3, 9 in
// order and hits 3 and 9 the result is 1 and 2. If nothing typed makes a word, every position is
// returned.
QList<int> Table::positionsContaining(const QString& typed) {
    if (state() == DataSetState::Browse)
        syncWithFile();
    d->words.index([this](qint64 rowid) { return fetchRecord(*d->selectByRowid, fieldDefs(), rowid); });
    const std::vector<std::string> words = searchWords(typed);
    const TableOrder& order = d->order();
    QList<int> positions;
    if (words.empty()) {
        positions.resize(order.size());
        std::iota(positions.begin(), positions.end(), 0);
        return positions;
    }
    const WordIndex::Hits& hits = d->words.matching(words);
    for (int p = 0; p < order.size(); ++p)
        if (hits.contains(order.rowidAt(p)))
            positions << p;
    return positions;
}

// Provides ahead of time the order that positionWithPrefix will need. It does nothing if such an
// order is in memory or on its way; a small table gets it at once, a large one in the background.
void Table::prepareLookup(const QString& fieldName) {
    if (!isOpen())
        return;
    const int target = field(fieldName).index();
    for (const auto& [index, order] : d->orders)
        if (order.keyedBy(target))
            return;
    if ((d->pendingOrder.building() && d->pendingOrder.index() >= 0
         && d->indexes[d->pendingOrder.index()].fields == QList<int>{target})
        || d->pendingLookup.building() || refreshKeyedBy(target))
        return;
    const IndexInfo byField{QString(), {target}, false};
    if (recordCount() < kLookupInBackground)
        d->orders[lookupKey(target)].build(d->db, d->name, fieldDefs(), byField);
    else
        d->pendingLookup.start(lookupKey(target), QFileInfo(QDir::current(), d->path).absoluteFilePath(), d->name,
                               d->label, fieldDefs(), byField);
}

// Tells whether positionWithPrefix would have to wait for a background read. It asks in the same
// sequence in which orderByField looks. True can also mean that no order was prepared, in which
// case the search builds one itself.
bool Table::prefixSearchReady(const QString& fieldName) const {
    if (!isOpen())
        return true;
    const int target = fieldIndex(fieldName);
    if (refreshWaited(d->currentIndex))
        return false;
    if (const std::optional<int> key = refreshKeyedBy(target))
        return !refreshWaited(*key);
    for (const auto& [index, order] : d->orders)
        if (order.keyedBy(target))
            return true;
    const int pendingIndex = d->pendingOrder.index();
    if (d->pendingOrder.building() && pendingIndex >= 0 && d->indexes[pendingIndex].fields == QList<int>{target})
        return d->pendingOrder.ready();
    return !d->pendingLookup.isFor(lookupKey(target)) || d->pendingLookup.ready();
}

// Finds or makes an order sorted by this field: a reread one, one in memory, a prepared index, a
// prepared lookup, or a fresh build. The reference belongs to `orders` and holds until that entry
// is replaced or erased, so it should not be kept across a refresh.
const TableOrder& Table::orderByField(int target) {
    if (const std::optional<int> key = refreshKeyedBy(target))
        awaitRefreshed(*key);
    for (const auto& [index, order] : d->orders)
        if (order.keyedBy(target))
            return order;
    const auto reread = [this](qint64 rowid) { return fetchRecord(*d->selectByRowid, fieldDefs(), rowid); };
    const int pendingIndex = d->pendingOrder.index();
    if (d->pendingOrder.building() && pendingIndex >= 0 && d->indexes[pendingIndex].fields == QList<int>{target}) {
        adoptPendingOrder();
        return d->orders[pendingIndex];
    }
    const int key = lookupKey(target);
    if (d->pendingLookup.isFor(key))
        d->orders[key] = d->pendingLookup.take(reread);
    else
        d->orders[key].build(d->db, d->name, fieldDefs(), IndexInfo{QString(), {target}, false});
    return d->orders[key];
}

// Returns the first position in the current order whose text in the field starts with `text`, or
// -1. The result is a position to go to; the cursor is not moved to it here.
int Table::positionWithPrefix(const QString& fieldName, const QString& text) {
    const int target = field(fieldName).index();
    checkBrowseMode();
    if (!isOpen() || fieldDef(target).kind != FieldKind::Text)
        return -1;
    // The records found are looked up in the current order: both as the file holds them.
    awaitRefreshed(d->currentIndex);
    const TableOrder& byField = orderByField(target);
    const TableOrder& current = d->order();
    int found = -1;
    if (&byField == &current) {
        // Here the order searched is the one shown, so the first match is the answer, and
        // returning false ends the walk.
        byField.forEachWithPrefix(text, [&found](int position) {
            found = position;
            return false;
        });
        return found;
    }
    // When most records may match, the first few of the current order are
    // looked at one by one; otherwise the records found, then the first of
    // them in the current order.
    if (qint64(byField.boundWithPrefix(text)) * kProbeShare > byField.size()) {
        // Both sides are case-folded, so the comparison ignores case. If none of the records
        // probed matches, the full search below still runs.
        const QString folded = text.toCaseFolded();
        for (int p = 0; p < std::min(current.size(), kProbeRecords); ++p)
            if (storedValueAt(p, target).toString().toCaseFolded().startsWith(folded))
                return p;
    }
    // Two sets for the matching rowids. Those from 0 up to 4 * size + 65536 go into a vector
    // indexed by rowid, quick to test; with 20000 records the limit is 145536. Negative and larger
    // ones go into the hash set, so a few huge rowids cannot blow up the vector.
    std::vector<bool> dense;
    std::unordered_set<qint64> sparse;
    byField.forEachWithPrefix(text, [&](int position) {
        const qint64 rowid = byField.rowidAt(position);
        if (rowid >= 0 && rowid <= qint64(4) * byField.size() + 65536) {
            if (rowid >= qint64(dense.size()))
                dense.resize(size_t(rowid) + 1);
            dense[size_t(rowid)] = true;
        } else {
            sparse.insert(rowid);
        }
        return true;
    });
    // Walks the current order and stops at the first rowid in either set, which is the first match
    // as the user sees it.
    for (int p = 0; p < current.size() && found < 0; ++p) {
        const qint64 rowid = current.rowidAt(p);
        if ((rowid >= 0 && rowid < qint64(dense.size()) && dense[size_t(rowid)]) || (!sparse.empty() && sparse.count(rowid) != 0))
            found = p;
    }
    return found;
}

// False while the named order is being read again or prepared and is not finished. An order nobody
// has asked for counts as ready, since there is nothing in the background to wait for.
bool Table::orderReady(const QString& indexName) const {
    for (int key = 0; key < d->indexes.size(); ++key)
        if (d->indexes[key].name.compare(indexName, Qt::CaseInsensitive) == 0 && refreshWaited(key))
            return false;
    const int index = d->pendingOrder.index();
    if (!d->pendingOrder.building() || index < 0)
        return true;
    if (d->indexes[index].name.compare(indexName, Qt::CaseInsensitive) != 0)
        return true;
    return d->pendingOrder.ready();
}

void Table::adoptPendingOrder() {
    const int index = d->pendingOrder.index();
    // Taken into a local first: if take() throws, `orders` gets no empty entry that selectOrder
    // would accept as a finished order.
    TableOrder order =
        d->pendingOrder.take([this](qint64 rowid) { return fetchRecord(*d->selectByRowid, fieldDefs(), rowid); });
    d->orders[index] = std::move(order);
}

} // namespace store
