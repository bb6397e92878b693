// SPDX-License-Identifier: GPL-2.0-or-later
// A table's fields and named orders as the file declares them: the record
// number only for a column SQLite takes as one, index columns named in any
// case and in the index's own order, unique indexes, and no index that SQLite
// made by itself or that belongs to another table.
#include "sqlite_db.h"
#include "table_schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using store::FieldKind;

class TableSchema : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.open(dir.filePath(QStringLiteral("t.db")), false, true, QStringLiteral("t.db"));
    }

    QTemporaryDir dir;
    store::SqliteDb db;
};

TEST_F(TableSchema, FieldKindsFromTheDeclaredTypes) {
    struct Case {
        const char* columns;
        std::vector<FieldKind> kinds;
    };
    const Case cases[] = {
        {"ID INTEGER PRIMARY KEY, n INTEGER", {FieldKind::AutoInc, FieldKind::Integer}},
        {"id  integer  primary key", {FieldKind::AutoInc}},
        // Only the type INTEGER makes the key the record number.
        {"id INT PRIMARY KEY, b BOOLEAN", {FieldKind::Integer, FieldKind::Logical}},
        {"d DATE, t TIME, s TEXT, v VARCHAR(3), none", {FieldKind::Date, FieldKind::Time, FieldKind::Text,
                                                        FieldKind::Text, FieldKind::Text}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        const QString table = QStringLiteral("t%1").arg(++n);
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, QString::fromUtf8(c.columns)));
        std::vector<FieldKind> kinds;
        for (const store::FieldDef& field : store::readFields(db, table))
            kinds.push_back(field.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
    EXPECT_EQ(store::readFields(db, QStringLiteral("t4")).at(0).name, QStringLiteral("d"));
}

TEST_F(TableSchema, NamedIndexesInTheirOrderWithTheirFieldsAndUniqueness) {
    db.exec(QStringLiteral("CREATE TABLE films (ID INTEGER PRIMARY KEY, CisloCD INTEGER UNIQUE, TitulCZ TEXT, "
                           "Zanr TEXT)"));
    db.exec(QStringLiteral("CREATE TABLE other (Zanr TEXT)"));
    db.exec(QStringLiteral("CREATE INDEX \"Index_Titul\" ON films (titulcz)"));
    db.exec(QStringLiteral("CREATE INDEX \"Elsewhere\" ON other (Zanr)"));
    db.exec(QStringLiteral("CREATE UNIQUE INDEX \"Index_Zanr_CD\" ON films (ZANR, CisloCD)"));
    const QList<store::FieldDef> fields = store::readFields(db, QStringLiteral("films"));

    const QList<store::IndexInfo> indexes = store::readIndexes(db, QStringLiteral("films"), fields);
    ASSERT_EQ(indexes.size(), 2) << "the index of CisloCD's UNIQUE and the other table's index are left out";
    EXPECT_EQ(indexes[0].name, QStringLiteral("Index_Titul"));
    EXPECT_EQ(indexes[0].fields, QList<int>({2}));
    EXPECT_FALSE(indexes[0].unique);
    EXPECT_EQ(indexes[1].name, QStringLiteral("Index_Zanr_CD"));
    EXPECT_EQ(indexes[1].fields, QList<int>({3, 1})) << "in the index's order";
    EXPECT_TRUE(indexes[1].unique);
}

} // namespace
