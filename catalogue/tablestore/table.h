// SPDX-License-Identifier: GPL-2.0-or-later
// Table cursor over one table file of the catalogue ("vidrolfm.db" holds the
// table vidrolfm): named orders, navigation, locate, edit/insert/post/cancel/delete.
#pragma once

#include "dataset.h"
#include "row_change.h"

#include <QFlags>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

namespace store {

class SqliteDb;
struct StoredColumn;
class TableOrder;
class BackgroundOrder;
struct IndexInfo;

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

class Table : public DataSet {
    Q_OBJECT
public:
    // `filePath`: the table file; a relative path is taken against the working
    // directory at open(). The table inside is named after the file ("zanr.db"
    // holds zanr).
    explicit Table(QString filePath, QObject* parent = nullptr);
    ~Table() override;

    QString filePath() const;
    QString tableName() const;

    // A post refuses (StoreError) a record whose field is empty or blanks only.
    void setRequired(const QString& fieldName);

    // Reads and writes a field as `kind` whatever the file declares (set before
    // open()): a field the program treats as text in files that declared it
    // otherwise. Values convert on the way as SQLite's column affinity allows.
    void setFieldKind(const QString& fieldName, FieldKind kind);

    // Opens the file (never creates it: a missing, unreadable or foreign file
    // throws StoreError naming it), selects the chosen order and makes its
    // first record current; runs afterScroll when the table is not empty.
    // A write-protected file opens for reading; edits then throw.
    void open() override;
    // Drops a pending edit and closes.
    void close() override;
    bool isReadOnly() const;
    // Throws the refusal every change of a write-protected file gets.
    void checkWritable() const;

    // Orders are the indexes defined in the table file, named without regard to
    // letter case ("index_CD" and "Index_CD" are one order). Text keys sort in
    // Czech order ("ch" after "h", accented letters beside their base letters),
    // whole numbers numerically, NULL first; equal keys keep record-number order.
    // Set before open() or while open: while open, a pending edit is posted (or
    // dropped when unchanged) and the current record stays current; no
    // afterScroll runs. An unknown name throws StoreError. An empty name
    // selects record-number order.
    void setIndexName(const QString& indexName);
    QString indexName() const;
    // The order whose index has exactly these fields ("Zanr"; several joined by ";").
    void setIndexFieldNames(const QString& fieldNames);
    QStringList indexNames() const;  // as defined in the file
    // Starts building the named order in the background, on a connection of
    // its own, so that selecting it later costs next to nothing (while open;
    // an unknown name throws StoreError). Selecting it before it is ready
    // waits for the rest. Posts and deletes of this cursor meanwhile are
    // carried into it; a change by another program discards it.
    void prepareOrder(const QString& indexName);
    // False only while the named order is still being built in the background.
    bool orderReady(const QString& indexName) const;

    // Edit the current record; on an empty table this begins an insert instead.
    // The record is first read again from the file (another program may have
    // changed it; a record deleted meanwhile throws StoreError).
    // In edit or insert state already: nothing happens.
    void edit();
    // Begin a new, empty record at the current position (insert) or after the
    // last record (append). A pending edit is posted first. Runs afterScroll
    // on the still empty record.
    void insert();
    void append();
    // Store the record in one statement, then re-read it (assigned ID appears)
    // and keep it current in the chosen order; runs afterPost. An edit writes
    // only the fields it changed, and refuses when another program changed one
    // of them since the edit began. A refusal throws StoreError, writes nothing
    // and leaves the record in edit/insert state.
    // In browse state: nothing happens.
    void post();
    // Drop the edit (no event) or the insert (back to the record current
    // before it, runs afterScroll). In browse state: nothing happens.
    void cancel();
    // Delete the current record (an insert in progress is only dropped); the
    // record that followed it, or the new last one, becomes current and
    // afterScroll runs. On an empty table throws StoreError. A record that
    // another program changed or deleted since it was read is refused
    // (StoreError, checked inside the deleting transaction); the cursor then
    // shows it as the file holds it.
    void deleteRecord();

    // Make current the first record in the current order whose field equals
    // `value` (text is converted to the field's kind; text the field cannot
    // take throws StoreError). Options: CaseInsensitive compares text without
    // regard to letter case, PartialKey matches text that begins with `value`.
    // A pending edit is posted first. Found: afterScroll runs, returns true.
    // Not found (or an empty/NULL value): nothing changes, returns false.
    bool locate(const QString& fieldName, const QVariant& value,
                LocateOptions options = {});

    // Re-read the rows (written by another program); keeps the current record
    // when it still exists, else the first. Runs afterScroll when the current
    // record is another one now or holds other values. Moves and locates do
    // this by themselves when another connection has committed changes to the
    // file. A large table's orders are read again in the background: the old
    // ones (with the rows' new values) serve until they are taken over, at the
    // next move or when the event loop runs; orderReady and
    // prefixSearchReady are false meanwhile.
    void refresh();
    // In browse state: re-reads the rows when another connection (another
    // program) has committed to the file since they were read, and then
    // returns true. Costs one small query when nothing changed; a file locked
    // just now throws StoreError at once instead of waiting.
    bool refreshIfChanged();

    int recordCount() override;

    // The display text of one field for every record, in the current order,
    // read in one pass over the table (for searches that scan all records
    // at every key). Empty while closed.
    QStringList textsInOrder(const QString& fieldName);

    // Starts building, in the background, an order by the named text field for
    // positionWithPrefix, unless an order by it is held or being built (while
    // open; an unknown name throws StoreError). A small table's is built at once.
    void prepareLookup(const QString& fieldName);
    // The first position, in the current order, of a record whose text field
    // begins with `text` in any letter case; -1 when none. Searches the sort
    // keys of an order by that field (a prepared one is waited for; without
    // one it is built now), never the texts themselves.
    int positionWithPrefix(const QString& fieldName, const QString& text);
    // False only while the order positionWithPrefix needs for the field is
    // still being built in the background.
    bool prefixSearchReady(const QString& fieldName) const;

    // Starts reading the folded text (lower case, no diacritics) of the named
    // fields of every record in the background, for positionsContaining (while
    // open; an unknown name throws StoreError). Posts and deletes of this
    // cursor are carried into it at once; a change by another program, seen
    // at the next move or search, reads it again.
    void prepareWordSearch(const QStringList& fieldNames);
    // False only while that text is still being read.
    bool wordSearchReady() const;
    // Positions, in the current order, of the records whose searched fields
    // contain every blank-separated word of `typed`, regardless of letter case
    // and diacritics ("skola obec" finds "Obecná škola"); all positions for a
    // blank text. Waits for a read in progress; throws StoreError when
    // prepareWordSearch was not called.
    QList<int> positionsContaining(const QString& typed);

    // Visits in the current order what the file holds, read front to back in
    // passes that each keep a stretch of the order's rows (random reads in the
    // order's sequence are many times slower on a large table).
    void forEachRecord(const std::function<void(const QList<QVariant>& values)>& visit) override;
    // The same with the fields' values as the file stores them, unconverted
    // (for outputs that format every record): `stored[k]` is the field
    // `fieldIndexes[k]`.
    void forEachStoredRecord(const QList<int>& fieldIndexes,
                             const std::function<void(std::span<const StoredColumn> stored)>& visit);

protected:
    QVariant currentValue(int fieldIndex) override;
    void setCurrentValue(int fieldIndex, const QVariant& value) override;
    QVariant storedValueAt(int position, int fieldIndex) override;
    void checkBrowseMode() override;
    void currentMoved() override;

private:
    friend void postTogether(Table& first, Table& second);
    SqliteDb& connection();
    // Writes the pending record through `db` into this table of `schema` and
    // returns its rowid; a refusal throws StoreError and changes no state.
    // While changes are listened for, keeps the row's images for takeWritten.
    qint64 writeRecord(SqliteDb& db, const QString& schema);
    // The change the last writeRecord made, once; none when it wrote nothing.
    std::optional<RowChange> takeWritten();
    // Re-reads the written record, places it in the orders and runs afterPost.
    void finishPost(qint64 rowid);
    int findIndexByName(const QString& indexName) const;
    int findIndexByFields(const QString& fieldNames) const;
    void selectOrder(int index);
    void beginInsert(bool atEnd);
    void moveToLocated(int position);
    void rereadCurrent();
    void adoptPendingOrder();
    IndexInfo indexInfo(int key) const;  // of an order held under `key`
    // Places the cursor at `position` (the first record when -1) after the
    // rows were read again; runs afterScroll when `shown` changed.
    void placeAfterReread(qint64 rowid, const QList<QVariant>& shown, int position);
    // A large table's orders are read again one at a time on a connection of
    // their own, the old ones serving until each is taken over (a finished
    // one at the next move in browse state or when the event loop runs).
    void refreshInBackground();
    void startNextRefresh();
    void letGo(std::vector<TableOrder>&& orders);  // frees them on a thread of their own
    bool refreshPending(int key) const;  // still to be taken over
    bool refreshWaited(int key) const;   // and not read yet
    std::optional<int> refreshKeyedBy(int target) const;  // a pending order by that one field
    void adoptRefreshed();
    void awaitRefreshed(int key);  // takes over the order of `key` being read again, waiting for it
    void adoptRefreshedOrder();
    const TableOrder& orderByField(int field);
    QString changedUnderneath(const QStringList& fields) const;
    qint64 currentDataVersion();
    // Rows committed by another connection (another cursor on the same file,
    // another program) are picked up at the next move or locate.
    void syncWithFile();

    struct Impl;
    std::unique_ptr<Impl> d;
    QStringList required_;
};

} // namespace store

Q_DECLARE_OPERATORS_FOR_FLAGS(store::LocateOptions)
