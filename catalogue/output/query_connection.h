// SPDX-License-Identifier: GPL-2.0-or-later
// The report engine's data connection over the print query of the table store:
// the rows in the query's order, each field as its display text (an empty flag
// "Ne"), read forward from the store without being kept.
#pragma once

#include "report_data.h"

namespace store {
class Query;
}

class QueryConnection : public report::DataConnection {
public:
    explicit QueryConnection(store::Query& query) : query_(query) {}
    int rowCount() override;
    std::unique_ptr<report::RowCursor> rows() override;

private:
    store::Query& query_;
};
