// SPDX-License-Identifier: GPL-2.0-or-later
// An in-memory table: rows kept in memory with the fields given at creation,
// edited like a table cursor (append, edit, post, cancel, delete) and shown
// through data sources and grids like any other data set. Closing empties it.
#pragma once

#include "dataset.h"

#include <QList>
#include <QVariant>

class MemoryData : public store::DataSet {
    Q_OBJECT
public:
    MemoryData(QList<store::FieldDef> fields, QObject* parent = nullptr);

    void open() override;
    void close() override;
    int recordCount() override { return int(rows_.size()); }

    // Begin a new record after the last one; runs afterScroll on it.
    void append();
    // Begin a new record before the current one (the first when empty); runs
    // afterScroll on it. Posting stores it there and keeps it current.
    void insert();
    // Edit the current record; on an empty table this appends instead.
    void edit();
    // Store the edited or new record; runs afterPost. In browse state nothing happens.
    void post();
    // Drop the edit, or the new record (then the record current before it returns).
    void cancel();
    // Remove the current record; the next one (or the new last one) becomes current.
    void deleteRecord();
    void emptyTable();

protected:
    QVariant currentValue(int fieldIndex) override;
    void setCurrentValue(int fieldIndex, const QVariant& value) override;
    QVariant storedValueAt(int position, int fieldIndex) override;
    void checkBrowseMode() override;

private:
    void moveTo(int position);
    void beginInsert(int position);

    QList<QList<QVariant>> rows_;
    QList<QVariant> buffer_;
    int positionBeforeAppend_ = -1;
    int insertAt_ = 0;
};
