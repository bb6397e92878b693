// Rows of a store data set for the report engine.
#include "query_connection.h"

#include "dataset.h"

int QueryConnection::rowCount() { return dataSet_.isOpen() ? dataSet_.recordCount() : 0; }

QString QueryConnection::text(int row, const QString& field)
{
    const int index = dataSet_.fieldIndex(field);
    // A flag without a value reads false, as everywhere in the catalogue.
    if (index >= 0 && dataSet_.fieldDef(index).kind == store::FieldKind::Logical)
        return dataSet_.valueAt(row, index).toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    return dataSet_.textAt(row, index);
}
