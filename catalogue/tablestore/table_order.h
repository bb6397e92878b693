// One order of a table cursor: the record numbers (rowids) sorted by a key
// built from the index fields, kept in step with posts and deletes.
#pragma once

#include "field_kind.h"

#include <QList>
#include <QVariant>
#include <string>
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

    int size() const { return int(rowids_.size()); }
    qint64 rowidAt(int position) const { return rowids_[size_t(position)]; }
    int positionOf(qint64 rowid) const;  // -1 when absent

    // True when this order sorts by exactly this one field.
    bool keyedBy(int field) const { return fields_.size() == 1 && fields_[0] == field; }
    // Positions [first, last) whose key equals that of `value` (keyedBy orders).
    // Equal keys may hold texts that differ in small ways: check the values.
    std::pair<int, int> equalRange(const QVariant& value) const;

    // Record values (field values as the cursor holds them).
    void remove(qint64 rowid);
    int insert(qint64 rowid, const QList<QVariant>& record);

private:
    std::string keyOf(const QList<QVariant>& keyValues) const;
    static void appendTextKey(std::string& key, QStringView text);
    QList<FieldKind> kinds_;
    QList<int> fields_;
    std::vector<std::string> keys_;
    std::vector<qint64> rowids_;
};

} // namespace store
