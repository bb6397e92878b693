// The report engine's data connection over a data set of the table store: the
// rows in the set's order, each field as its display text (an empty flag "Ne").
#pragma once

#include "report_data.h"

namespace store {
class DataSet;
}

class QueryConnection : public report::DataConnection {
public:
    explicit QueryConnection(store::DataSet& dataSet) : dataSet_(dataSet) {}
    int rowCount() override;
    QString text(int row, const QString& field) override;

private:
    store::DataSet& dataSet_;
};
