// SPDX-License-Identifier: GPL-2.0-or-later
// Rows of the print query for the report engine.
#include "query_connection.h"

#include "query.h"
#include "report_layout.h"
#include "store_error.h"

#include <QHash>

namespace {

class QueryCursor : public report::RowCursor {
public:
    explicit QueryCursor(std::unique_ptr<store::RowReader> reader) : reader_(std::move(reader)) {}

    // A closed query has no rows.
    bool next() override
    {
        try {
            return reader_ && reader_->next();
        } catch (const store::StoreError& error) {
            throw report::ReportError(error.message());
        }
    }

    QString text(const QString& field) override
    {
        auto known = indexes_.constFind(field);
        if (known == indexes_.constEnd())
            known = indexes_.insert(field, reader_->fieldIndex(field));
        const int index = *known;
        // A flag without a value reads false, as everywhere in the catalogue.
        if (index >= 0 && reader_->fieldDefs()[index].kind == store::FieldKind::Logical)
            return reader_->value(index).toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
        return reader_->text(index);
    }

private:
    std::unique_ptr<store::RowReader> reader_;
    QHash<QString, int> indexes_;
};

} // namespace

int QueryConnection::rowCount()
{
    try {
        return query_.isOpen() ? query_.countRows() : 0;
    } catch (const store::StoreError& error) {
        throw report::ReportError(error.message());
    }
}

std::unique_ptr<report::RowCursor> QueryConnection::rows()
{
    if (!query_.isOpen())
        return std::make_unique<QueryCursor>(nullptr);
    try {
        return std::make_unique<QueryCursor>(query_.openReader());
    } catch (const store::StoreError& error) {
        throw report::ReportError(error.message());
    }
}
