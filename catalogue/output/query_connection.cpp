// Rows of a store data set for the report engine.
#include "query_connection.h"

#include "dataset.h"

int QueryConnection::rowCount() { return dataSet_.isOpen() ? dataSet_.recordCount() : 0; }

QString QueryConnection::text(int row, const QString& field)
{
    return dataSet_.textAt(row, dataSet_.fieldIndex(field));
}
