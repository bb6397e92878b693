// SPDX-License-Identifier: GPL-2.0-or-later
// Loading many records into a table file in one transaction (sample and
// benchmark catalogues). Values pass the same checks as field writes.
#pragma once

#include "field_kind.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace store {

class BulkWriter {
public:
    // Opens an existing table file and begins a write transaction (the file is
    // locked against other writers until commit). `kinds` (lower-case field
    // name -> kind) reads and writes fields as the program treats them,
    // whatever the file declares. A write-protected file or folder is refused
    // as edits are. Errors: StoreError.
    explicit BulkWriter(const QString& filePath, const QHash<QString, FieldKind>& kinds = {});
    ~BulkWriter();  // rolls back what was not committed

    // The named fields of every record, read inside the transaction: what no
    // other program can change before the commit.
    void forEachRecord(const QStringList& fieldNames, const std::function<void(const QList<QVariant>& values)>& visit);
    // One record; keys are field names in any letter case, missing fields stay NULL.
    // Unknown names and values a field cannot take throw StoreError.
    void add(const QVariantMap& values);
    // The indexes of the named fields (any letter case) for the add below;
    // an unknown name throws StoreError.
    QList<int> fieldIndexes(const QStringList& names) const;
    // One record: values[i] goes into the field fields[i]; the others stay NULL.
    void add(const QList<int>& fields, const QList<QVariant>& values);
    // The same for values already as fieldtext::coerce gives them for their
    // fields: stored without being checked again.
    void addChecked(const QList<int>& fields, const QList<QVariant>& values);
    void commit();

private:
    int fieldIndex(const QString& name) const;
    void insert(const QList<int>& fields, const QList<QVariant>& values, bool check);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
