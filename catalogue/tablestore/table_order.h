// SPDX-License-Identifier: GPL-2.0-or-later
// One order of a table cursor: the record numbers (rowids) sorted by a key
// built from the index fields, kept in step with posts and deletes.
#pragma once

#include "byte_blocks.h"
#include "field_kind.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class SqliteDb;

struct IndexInfo {
    QString name;
    QList<int> fields;  // field positions in the table's field list
    bool unique = false;
};

class TableOrder {
public:
    // Reads every record's key fields; an empty `index.fields` gives rowid order.
    void build(SqliteDb& db, const QString& table, const QList<FieldDef>& fields,
               const IndexInfo& index);

    int size() const { return int(entries_.size()); }
    qint64 rowidAt(int position) const { return rowidOf(entries_[size_t(position)]); }
    int positionOf(qint64 rowid) const;  // -1 when absent

    // True when this order sorts by exactly this one field.
    bool keyedBy(int field) const { return fields_.size() == 1 && fields_[0] == field; }
    // Positions [first, last) whose key equals that of `value` (keyedBy orders).
    // Equal keys may hold texts that differ in small ways: check the values.
    std::pair<int, int> equalRange(const QVariant& value) const;

    // Visits, in ascending order, the positions whose text begins with `text`
    // in any letter case (`text` folded as QString::toCaseFolded folds it; an
    // empty text begins every text), until `visit` returns false. For an order
    // keyedBy one text field: the search runs on the sort keys, narrowing the
    // range one letter at a time.
    void forEachWithPrefix(QStringView text, const std::function<bool(int position)>& visit) const;
    // At least as many positions as forEachWithPrefix visits, found without
    // visiting them (the letters' ranges, before the accents decide).
    int boundWithPrefix(QStringView text) const;
    struct PrefixStep;  // one typed letter as the keys hold it

    // Record values (field values as the cursor holds them).
    void remove(qint64 rowid);
    int insert(qint64 rowid, const QList<QVariant>& record);

private:
    // 16 bytes an entry: the first bytes of its key in `head` (most
    // comparisons end there; a key of up to 8 bytes lies there whole) and,
    // for a longer key, where its length, bytes and (when it does not fit
    // 32 bits) the rowid lie in `keys_`.
    struct Entry {
        char head[8];
        quint32 place;  // kInline + length: the key is the head itself
        quint32 rowid;  // kWideRowid: the rowid follows the key in keys_
    };
    static constexpr quint32 kInline = 0xFFFFFFF0u;
    static constexpr quint32 kWideRowid = 0xFFFFFFFFu;
    std::string keyOf(const QList<QVariant>& keyValues) const;
    static void appendTextKey(std::string& key, QStringView text);
    Entry entryFor(qint64 rowid, std::string_view key);
    std::string_view keyAt(const Entry& e) const;
    qint64 rowidOf(const Entry& e) const { return e.rowid != kWideRowid ? qint64(e.rowid) : wideRowid(e); }
    qint64 wideRowid(const Entry& e) const;
    int compareKeys(const Entry& a, const Entry& b) const;
    // Visits the positions of each range the letters narrow to, ascending; `visit`
    // gets a range and the accents its keys must begin with, returns false to stop.
    using RangeVisit = std::function<bool(int first, int last, const std::string& accents)>;
    void visitRanges(QStringView text, const RangeVisit& visit) const;
    void visitPrefix(const std::vector<std::vector<PrefixStep>>& steps, size_t step, size_t depth, int first,
                     int last, std::string& accents, const RangeVisit& visit, bool& go) const;

    QList<FieldKind> kinds_;
    QList<int> fields_;
    ByteBlocks keys_;
    std::vector<Entry> entries_;
};

} // namespace store
