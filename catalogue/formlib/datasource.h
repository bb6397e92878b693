// SPDX-License-Identifier: GPL-2.0-or-later
// A data source: the link between one data set (table cursor, query or
// in-memory table) and the controls bound to it.
#pragma once

#include <QObject>

namespace store {
class DataSet;
class Table;
}

class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(store::DataSet* dataSet, QObject* parent);
    store::DataSet* dataSet() const { return dataSet_; }

    // Asks bound editors to write their pending text into the record; call it
    // before posting from a dialog.
    void updateRecord() { emit updatingRecord(); }
    // Puts the record into edit mode when it is browsed (typing into a bound
    // editor does this first).
    void edit();
    // Re-reads rows after a change the data set reports no event for (an order switch).
    void refresh() { emit rowsChanged(); }

signals:
    // The current record or its values changed: displays show it again.
    void recordChanged();
    // Rows were added, removed, reordered or stored: grids re-read them.
    void rowsChanged();
    void updatingRecord();

private:
    store::DataSet* dataSet_;
};
