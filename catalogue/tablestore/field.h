// SPDX-License-Identifier: GPL-2.0-or-later
// Access to one field of a data set's current record, by the name matched
// without regard to letter case: dataset.field("cislocd").asString().
#pragma once

#include "field_kind.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace store {

class DataSet;

class Field {
public:
    Field(DataSet* dataSet, int index) : dataSet_(dataSet), index_(index) {}

    int index() const { return index_; }
    const QString& name() const;   // canonical spelling ("TitulkyCZ")
    FieldKind kind() const;

    // Reading the current record (the edit buffer while editing or inserting).
    bool isNull() const;
    QVariant value() const;        // qint64, QString, bool, QDate, QTime or invalid (NULL)
    QString asString() const;      // display text; "" for NULL
    qint64 asInteger() const;      // NULL reads 0; text that is no whole number throws
    bool asBoolean() const;        // NULL reads false
    QDate asDate() const;          // NULL reads an invalid date
    QTime asTime() const;          // NULL reads an invalid time

    // Writing: the data set must be in edit or insert state, otherwise
    // StoreError. A value the field cannot take throws StoreError and leaves
    // the field as it was.
    void setAsString(const QString& text); // "" stores NULL
    void setAsInteger(qint64 value);
    void setAsBoolean(bool value);
    void setAsDate(const QDate& date);
    void setAsTime(const QTime& time);
    void setValue(const QVariant& value);  // invalid QVariant stores NULL
    void clear();

private:
    DataSet* dataSet_;
    int index_;
};

} // namespace store
