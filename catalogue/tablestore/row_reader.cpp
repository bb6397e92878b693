// SPDX-License-Identifier: GPL-2.0-or-later
// Forward-only rows over a prepared statement.
#include "row_reader.h"

#include "field_text.h"
#include "sqlite_db.h"

namespace store {

// Each entry of fields must stand at the same place as its column in sql, because value() uses one
// index for both.
RowReader::RowReader(SqliteDb& db, const QString& sql, const QList<QVariant>& bindings, QList<FieldDef> fields)
    : statement_(std::make_unique<Statement>(db, sql)), fields_(std::move(fields))
{
    // SQLite numbers parameters from 1, so bindings[0] goes to parameter 1.
    for (int i = 0; i < bindings.size(); ++i)
        statement_->bind(i + 1, bindings[i]);
}

RowReader::~RowReader() = default;

// SQLite would start over after the last row; a reader stays at the end.
bool RowReader::next()
{
    if (ended_)
        return false;
    // An exception from step() leaves ended_ false.
    ended_ = !statement_->step();
    return !ended_;
}

int RowReader::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowReader::value(int fieldIndex) const
{
    // The -1 that fieldIndex gives for an absent name ends here as an invalid value, so the two
    // calls can be chained.
    if (fieldIndex < 0 || fieldIndex >= fields_.size())
        return {};
    return fieldtext::fromStorage(fields_[fieldIndex].kind, statement_->column(fieldIndex));
}

QString RowReader::text(int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fields_.size())
        return {};
    return fieldtext::display(fields_[fieldIndex].kind, value(fieldIndex));
}

} // namespace store
