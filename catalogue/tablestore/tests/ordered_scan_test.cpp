// SPDX-License-Identifier: GPL-2.0-or-later
// Rows in an order's sequence read in passes over the file: the same rows in
// the same sequence as a cursor walk, whatever the size of a pass, and rows
// deleted after the order was read left out.
#include "table_fixture.h"

#include "ordered_scan.h"
#include "sqlite_db.h"
#include "table_order.h"
#include "table_schema.h"

#include <QSet>
#include <sqlite3.h>

namespace {

class OrderedScan : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // Titles out of CD order and of rowid order, two equal ones kept in rowid order.
        const QStringList titles = {"Žena", "Chata", "Hora", "Čas", "Cesta", "Ámos", "Hora", "Chůze", "Bída", "cesta"};
        std::vector<FilmRow> rows;
        for (int i = 0; i < titles.size(); ++i)
            rows.push_back({(i * 7) % 11 + 1, titles[i]});
        filmTable(rows)->close();
        db.openToRead(path("vidrolfm.db"), "vidrolfm.db");
        fields = store::readFields(db, "vidrolfm");
        for (const store::IndexInfo& index : store::readIndexes(db, "vidrolfm", fields))
            if (index.name == "Index_Titul")
                order.build(db, "vidrolfm", fields, index);
    }

    // The CD numbers the scan visits, passes of at most `passBytes`.
    QList<qint64> scannedCds(qsizetype passBytes) {
        QList<qint64> cds;
        store::scanInOrder(db, "vidrolfm", {"\"CisloCD\"", "\"TitulCZ\""}, order, [&](const QByteArray& row) {
            QList<store::StoredColumn> columns;
            store::Statement::splitRow(row, columns);
            EXPECT_EQ(columns.size(), 3);  // the rowid and the two columns
            cds << columns[1].integer;
        }, passBytes);
        return cds;
    }

    // The CD numbers in the order's sequence, one by one from the file.
    QList<qint64> expectedCds(const QSet<qint64>& gone = {}) {
        QList<qint64> cds;
        store::Statement select(db, "SELECT CisloCD FROM vidrolfm WHERE rowid=?");
        for (int p = 0; p < order.size(); ++p) {
            select.reset();
            select.bind(1, QVariant::fromValue(order.rowidAt(p)));
            if (select.step() && !gone.contains(order.rowidAt(p)))
                cds << select.columnInt64(0);
        }
        return cds;
    }

    store::SqliteDb db;
    QList<store::FieldDef> fields;
    store::TableOrder order;
};

} // namespace

TEST_F(OrderedScan, VisitsTheOrdersSequenceWhateverThePassSize) {
    ASSERT_EQ(order.size(), 10);
    const QList<qint64> expected = expectedCds();
    // One pass, one row a pass, and passes that end inside the table.
    for (const qsizetype passBytes : {qsizetype(1) << 20, qsizetype(1), qsizetype(60), qsizetype(150)})
        EXPECT_EQ(scannedCds(passBytes), expected) << passBytes << " bytes a pass";
}

TEST_F(OrderedScan, LeavesOutRowsDeletedSinceTheOrderWasRead) {
    const qint64 first = order.rowidAt(0), fifth = order.rowidAt(4), last = order.rowidAt(order.size() - 1);
    store::SqliteDb writer;
    writer.open(path("vidrolfm.db"), false, false, "vidrolfm.db");
    writer.exec(QStringLiteral("DELETE FROM vidrolfm WHERE rowid IN (%1,%2,%3)").arg(first).arg(fifth).arg(last));
    const QList<qint64> expected = expectedCds({first, fifth, last});
    ASSERT_EQ(expected.size(), 7);
    for (const qsizetype passBytes : {qsizetype(1) << 20, qsizetype(1), qsizetype(60)})
        EXPECT_EQ(scannedCds(passBytes), expected) << passBytes << " bytes a pass";
}
