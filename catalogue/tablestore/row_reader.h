// SPDX-License-Identifier: GPL-2.0-or-later
// A forward-only walk over the rows of a query, on a statement of its own: each
// row is read when the walk reaches it and dropped at the next, so a walk over
// any number of rows holds one. For outputs that go through a result once.
#pragma once

#include "field_kind.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace store {

class SqliteDb;
class Statement;

class RowReader {
public:
    // Prepares `sql` on `db` with the parameter values `bindings` (1-based
    // order); `fields` are the result's fields. `db` must outlive the reader.
    RowReader(SqliteDb& db, const QString& sql, const QList<QVariant>& bindings, QList<FieldDef> fields);
    ~RowReader();

    // To the next row (the first at the first call); false after the last.
    // Throws StoreError.
    bool next();

    const QList<FieldDef>& fieldDefs() const { return fields_; }
    int fieldIndex(const QString& name) const;  // any letter case; -1 when absent
    // The current row's value of a field, as a data set would give it.
    QVariant value(int fieldIndex) const;
    // Its display text ("" for an unknown field).
    QString text(int fieldIndex) const;

private:
    std::unique_ptr<Statement> statement_;
    QList<FieldDef> fields_;
    bool ended_ = false;
};

} // namespace store
