// The rows a layout runs over: a named data connection that knows nothing of
// where its rows come from (a query, a list, a test table).
#pragma once

#include <QString>

namespace report {

class DataConnection {
public:
    virtual ~DataConnection() = default;
    virtual int rowCount() = 0;
    // The display text of a field of a row; "" for an unknown field.
    virtual QString text(int row, const QString& field) = 0;
};

} // namespace report
