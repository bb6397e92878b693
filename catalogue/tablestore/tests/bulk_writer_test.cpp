// SPDX-License-Identifier: GPL-2.0-or-later
// Records loaded by BulkWriter: stored as field writes store them, each with
// only its own values.
#include "bulk_writer.h"
#include "table_fixture.h"

#include <QDate>
#include <QTime>

namespace {

using BulkWriterTest = TableFixture;

// Loads five records through one BulkWriter, mixing full and partial field lists and typed and
// text values, then reads the columns back with raw SQL past the store. A value left over from an
// earlier record, or one stored in another form than expected, would show in the compared lists.
// The writer lives in an inner block, so it is committed and destroyed before the file is read.
TEST_F(BulkWriterTest, EachRecordHoldsOnlyItsOwnValuesInTheStoredForm) {
    {
        store::BulkWriter writer(path(QStringLiteral("vidrolfm.db")));
        const QList<int> all = writer.fieldIndexes({QStringLiteral("CisloCD"), QStringLiteral("TitulEN"),
                                                    QStringLiteral("Delka"), QStringLiteral("TitulkyCZ"),
                                                    QStringLiteral("Pujcenokdy")});
        const QList<int> cdOnly = writer.fieldIndexes({QStringLiteral("CisloCD")});
        writer.add(all, {1, QStringLiteral("One"), QTime(1, 5, 9), true, QDate(2001, 2, 3)});
        writer.add(cdOnly, {2});  // after a record that gave every field
        // The invalid QVariant for Pujcenokdy is stored as NULL, while false is a value of its own
        // and is stored as 0.
        writer.addChecked(all, {QVariant::fromValue(qint64(3)), QStringLiteral("Three"), QTime(23, 59, 0), false, QVariant()});
        writer.addChecked(all, {QVariant::fromValue(qint64(4)), QVariant(), QTime(0, 0, 1), QVariant(), QDate(1999, 12, 31)});
        // Values given by name as text: the names match in any letter case, and 2:03:04 is stored
        // padded as 02:03:04.
        writer.add({{QStringLiteral("cislocd"), QStringLiteral("5")}, {QStringLiteral("delka"), QStringLiteral("2:03:04")}});
        writer.commit();
    }
    const QString sql = QStringLiteral("SELECT %1 FROM vidrolfm ORDER BY CisloCD");
    const auto column = [&](const char* name) { return rawColumn(QStringLiteral("vidrolfm.db"), sql.arg(QLatin1String(name))); };
    EXPECT_EQ(column("CisloCD"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column("TitulEN"), QStringList({"One", "<NULL>", "Three", "<NULL>", "<NULL>"}));
    EXPECT_EQ(column("Delka"), QStringList({"01:05:09", "<NULL>", "23:59:00", "00:00:01", "02:03:04"}));
    EXPECT_EQ(column("TitulkyCZ"), QStringList({"1", "<NULL>", "0", "<NULL>", "<NULL>"}));
    EXPECT_EQ(column("Pujcenokdy"), QStringList({"2001-02-03", "<NULL>", "<NULL>", "1999-12-31", "<NULL>"}));
}

} // namespace
