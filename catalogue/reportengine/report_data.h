// SPDX-License-Identifier: GPL-2.0-or-later
// The rows a layout runs over: a named data connection that knows nothing of
// where its rows come from (a query, a list, a test table). Rows are read
// forward, so a connection never needs to hold them all.
#pragma once

#include <QString>
#include <memory>

namespace report {

// One forward walk over a connection's rows.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Moves to the next row (the first one at the first call); false after the last.
    virtual bool next() = 0;
    // The display text of a field of the current row; "" for an unknown field.
    virtual QString text(const QString& field) = 0;
};

class DataConnection {
public:
    virtual ~DataConnection() = default;
    virtual int rowCount() = 0;
    // A new cursor before the first row, independent of any other.
    virtual std::unique_ptr<RowCursor> rows() = 0;
};

} // namespace report
