// Loading many records into a table file in one transaction (sample and
// benchmark catalogues). Values pass the same checks as field writes.
#pragma once

#include "field_kind.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace store {

class BulkWriter {
public:
    // Opens an existing table file and begins a transaction. Errors: StoreError.
    explicit BulkWriter(const QString& filePath);
    ~BulkWriter();  // rolls back what was not committed

    // One record; keys are field names in any letter case, missing fields stay NULL.
    // Unknown names and values a field cannot take throw StoreError.
    void add(const QVariantMap& values);
    void commit();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
