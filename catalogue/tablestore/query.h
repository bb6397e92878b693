// SPDX-License-Identifier: GPL-2.0-or-later
// Read-only query over the catalogue's table files in the local query language
// of the program: double-quoted string literals, <>, order by, names in any
// letter case, :name parameters bound from outside input.
#pragma once

#include "dataset.h"
#include "row_reader.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

namespace store {

class Query : public DataSet {
    Q_OBJECT
public:
    // Table names in the text name the files "<name>.db" in `directory`
    // (empty: the working directory at open()).
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    void setDirectory(const QString& directory);

    // Replace the whole text (the query must be closed; an open query throws
    // StoreError). One SELECT statement. Parameters are written :name.
    void setSql(const QString& text);
    QString sql() const;
    // Bind a parameter (name without the colon); kept across setSql.
    void setParam(const QString& name, const QVariant& value);

    // Translates and prepares the text. A table file that is missing or
    // damaged, an unknown field or a syntax error throws StoreError with the
    // reason. The rows are read all at once at the first access (count, move,
    // field) and then kept: the result is the tables' state at that moment,
    // and no lock is held while the query stays open. Opening a non-empty
    // result runs afterScroll.
    void open() override;
    void close() override;

    int recordCount() override;

    // For outputs that go through the rows once: a reader over the open
    // query's rows, run again on a statement of its own, which reads each row
    // when it gets there and keeps none; and the number of rows, counted
    // without reading them. The query must be open and outlive its readers.
    std::unique_ptr<RowReader> openReader();
    int countRows();

protected:
    QVariant currentValue(int fieldIndex) override;
    QVariant storedValueAt(int position, int fieldIndex) override;

private:
    void fetchRows();

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace store
