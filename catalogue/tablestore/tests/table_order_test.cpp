// SPDX-License-Identifier: GPL-2.0-or-later
// Named orders and locate of the table cursor.
#include "table_fixture.h"
#include "bulk_writer.h"
#include "other_program.h"
#include "store_error.h"

#include <sqlite3.h>

using store::LocateOption;
using store::StoreError;

namespace {

// GoogleTest builds a new fixture object for each test, so each one works in its own temporary
// folder and no test sees films left by another.
class TableOrder : public TableFixture {};

TEST_F(TableOrder, IndexNamesMatchWithoutCaseAndSwitchingKeepsTheCurrentFilm) {
    // The titles are chosen so that Czech order is the reverse of the CD order: Č sorts after C,
    // and Ch counts as one letter after H. That gives Cesta, Čas, Hora, Chata, Žena, or CDs 5, 4,
    // 3, 2, 1.
    auto table = filmTable({{1, QStringLiteral("Žena")}, {2, QStringLiteral("Chata")}, {3, QStringLiteral("Hora")},
                            {4, QStringLiteral("Čas")}, {5, QStringLiteral("Cesta")}});
    // Positions count from zero. Film 3 is the middle one of five, so it stands at position 2 in
    // both orders and recNo() must read the same after the switch.
    table->setRecNo(2);  // film 3
    table->setIndexName(QStringLiteral("Index_Titul"));
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
    EXPECT_EQ(table->recNo(), 2);
    table->setIndexName(QStringLiteral("INDEX_cd"));
    // The name comes back as the table file declares it, not as the caller spelled it.
    EXPECT_EQ(table->indexName(), QStringLiteral("Index_CD"));
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
    // An unknown name must throw. ADD_FAILURE catches the case where it returns quietly, and the
    // check after the block shows that the failed switch left the former order in force.
    try {
        table->setIndexName(QStringLiteral("Index_Neni"));
        ADD_FAILURE() << "unknown order accepted";
    } catch (const StoreError& e) {
        // The message says where the table files and their indexes are described.
        for (const char* part : {"„Index_Neni“", "„vidrolfm.db“", "sqlite3", "README", "Soubory tabulek"})
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(part))) << e.message().toStdString();
    }
    EXPECT_EQ(table->indexName(), QStringLiteral("Index_CD"));
}

TEST_F(TableOrder, SwitchingPostsAPendingEdit) {
    auto table = filmTable({{1, QStringLiteral("B")}, {2, QStringLiteral("C")}});
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Z"));
    // Created after edit() and before the switch, so the one post it counts can only come from
    // setIndexName.
    EventCounter events(*table);
    table->setIndexName(QStringLiteral("Index_Titul"));
    EXPECT_EQ(events.posts, 1);
    // Film 1 is now "Z" and sorts after "C". The old title "B" would have given 1, 2, so this
    // order shows that the edit was posted and used for sorting.
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{2, 1}));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 1);
}

TEST_F(TableOrder, OrderPreparedInTheBackgroundTakesInLaterPostsAndDeletes) {
    auto table = filmTable({{1, QStringLiteral("Čáp")}, {2, QStringLiteral("Chata")}, {3, QStringLiteral("Hora")},
                            {4, QStringLiteral("Cesta")}});
    // The order is requested before the edits below, so whatever is prepared from the first four
    // titles has to be brought up to date with one changed, one added and one deleted film.
    table->prepareOrder(QStringLiteral("index_titul"));
    table->first();
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Žába"));  // CD 1 goes last
    table->post();
    table->append();
    table->field(QStringLiteral("CisloCD")).setAsInteger(5);
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Ahoj"));
    table->post();
    ASSERT_TRUE(table->locate(QStringLiteral("CisloCD"), 3));
    table->deleteRecord();
    // Deleting moved the cursor, so a known film is made current here; the switch must then keep
    // CD 4 even though its position changes.
    ASSERT_TRUE(table->locate(QStringLiteral("CisloCD"), 4));
    table->setIndexName(QStringLiteral("Index_Titul"));
    // Czech order, CD 3 gone: Ahoj, Cesta, Chata, Žába.
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{5, 4, 2, 1}));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 4);

    // A change by another program meanwhile: the prepared order is not used.
    table->setIndexName(QStringLiteral("Index_CD"));
    // A second cursor on the same file, opened without adding films. It sees the four films left
    // by the steps above.
    auto second = filmTable();
    second->prepareOrder(QStringLiteral("Index_Titul"));
    ASSERT_EQ(OtherProgram(path(QStringLiteral("vidrolfm.db"))).exec("UPDATE vidrolfm SET TitulCZ='Břeh' WHERE CisloCD=1"),
              SQLITE_OK);
    // The outside change is read in before the switch. With the titles known to prepareOrder, CD 1
    // would still be "Žába" and come last (5, 4, 2, 1); as "Břeh" it belongs between Ahoj and
    // Cesta.
    second->refresh();
    second->setIndexName(QStringLiteral("Index_Titul"));
    EXPECT_EQ(cdOrder(*second), (std::vector<int>{5, 1, 4, 2}));
}

TEST_F(TableOrder, EditsKeepEveryBuiltOrderInStep) {
    auto table = filmTable({{1, QStringLiteral("B")}, {2, QStringLiteral("C")}, {3, QStringLiteral("A")}});
    // Switching there and back gets both orders built before the edits, so the title order has to
    // be maintained while it is not the current one.
    table->setIndexName(QStringLiteral("Index_Titul"));
    table->setIndexName(QStringLiteral("Index_CD"));
    table->first();
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("D"));
    table->post();
    table->append();
    table->field(QStringLiteral("CisloCD")).setAsInteger(0);
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Bb"));
    table->post();
    table->setIndexName(QStringLiteral("Index_Titul"));
    // The titles are now A (3), Bb (0), C (2) and D (1). The 0 is a stored number here, not an
    // empty field.
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{3, 0, 2, 1}));
}

TEST_F(TableOrder, EqualKeysKeepRecordOrderAndEmptyKeysComeFirst) {
    auto table = filmTable({{7, QStringLiteral("X")}, {2, QStringLiteral("Y")}, {7, QStringLiteral("Z")}});
    // CisloCD is left unset, so the film is posted with an empty number.
    table->append();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("bez čísla"));
    table->post();
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{0, 2, 7, 7}));
    // cdOrder returns plain ints, in which an empty number reads as 0. Only this check tells it
    // from a stored 0.
    EXPECT_TRUE(table->valueAt(0, table->fieldIndex(QStringLiteral("CisloCD"))).isNull());
}

TEST_F(TableOrder, GenreTableOrdersByTheFieldList) {
    store::Table zanr(path(QStringLiteral("zanr.db")));
    // The order is chosen by field instead of by index name, and before open(), so the rows are in
    // genre order from the first read.
    zanr.setIndexFieldNames(QStringLiteral("Zanr"));
    zanr.open();
    QStringList names;
    for (int i = 0; i < zanr.recordCount(); ++i)
        names << zanr.textAt(i, zanr.fieldIndex(QStringLiteral("zanr")));
    EXPECT_EQ(names.first(), QStringLiteral("Akční"));
    EXPECT_EQ(names.last(), QStringLiteral("Životopisný"));
    EXPECT_LT(names.indexOf(QStringLiteral("Horor")), names.indexOf(QStringLiteral("Komedie")));
}

TEST_F(TableOrder, LocateFindsTheFirstMatchInTheCurrentOrder) {
    auto table = filmTable({{12, QStringLiteral("Zeta")}, {5, QStringLiteral("Alfa")}, {12, QStringLiteral("Beta")}});
    EventCounter events(*table);
    // The field name matches in any case, and the text "12" is compared as a number with the
    // integer column.
    EXPECT_TRUE(table->locate(QStringLiteral("cislocd"), QStringLiteral("12")));
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("Zeta"));  // CD order: record order
    EXPECT_EQ(events.scrolls, 1);
    table->setIndexName(QStringLiteral("Index_Titul"));
    // After the switch the cursor is still on Zeta, the last title. Finding Beta, which stands
    // before it, shows that the search starts at the top of the order and not at the current
    // record.
    EXPECT_TRUE(table->locate(QStringLiteral("CisloCD"), 12));
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("Beta"));
}

TEST_F(TableOrder, LocateWithoutMatchLeavesTheCurrentRecord) {
    auto table = filmTable({{1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
    table->last();
    // Set up after last(), so that move is not counted and the zero below covers the failed
    // searches alone.
    EventCounter events(*table);
    EXPECT_FALSE(table->locate(QStringLiteral("CisloCD"), QStringLiteral("999")));
    EXPECT_FALSE(table->locate(QStringLiteral("CisloCD"), QString()));
    EXPECT_FALSE(table->locate(QStringLiteral("TitulCZ"), QStringLiteral("a")));  // exact: case counts
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 2);
    EXPECT_EQ(events.scrolls, 0);
    // Text that is no number is an error for an integer field, unlike "999", which is a valid
    // number without a film. Neither moves the cursor.
    EXPECT_THROW(table->locate(QStringLiteral("CisloCD"), QStringLiteral("12a")), StoreError);
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 2);
}

TEST_F(TableOrder, LocateByPrefixWithoutRegardToCase) {
    auto table = filmTable({{1, QStringLiteral("Matrix")}, {2, QStringLiteral("Marečku, podejte mi pero!")},
                            {3, QStringLiteral("Šakalí léta")}});
    table->setIndexName(QStringLiteral("Index_Titul"));
    const store::LocateOptions options = LocateOption::CaseInsensitive | LocateOption::PartialKey;
    // Both Marečku and Matrix begin with "ma"; Marečku comes first in title order because r sorts
    // before t, so CD 2 is found.
    EXPECT_TRUE(table->locate(QStringLiteral("TitulCZ"), QStringLiteral("ma"), options));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 2);
    EXPECT_TRUE(table->locate(QStringLiteral("TitulCZ"), QStringLiteral("MAT"), options));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 1);
    // Ignoring case has to work for letters outside ASCII as well: "š" must match "Š".
    EXPECT_TRUE(table->locate(QStringLiteral("TitulCZ"), QStringLiteral("šAKAL"), options));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
    EXPECT_FALSE(table->locate(QStringLiteral("TitulCZ"), QStringLiteral("matz"), options));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
}

} // namespace

namespace {

class LargeTable : public TableFixture {};

TEST_F(LargeTable, EveryRowReadsBackInEveryOrder) {
    // More rows than the record cache holds, read in batches from both ends.
    const int count = 3000;
    {
        store::BulkWriter writer(path(QStringLiteral("vidrolfm.db")));
        // 7919 and 3000 share no factor, so the remainders give each number from 0 to 2999 exactly
        // once, in scattered order: 0, 1919, 838 and so on. Titles run down from "Film 03000" to
        // "Film 00001", zero-padded so that text order equals number order.
        for (int i = 0; i < count; ++i)
            writer.add({{QStringLiteral("CisloCD"), (i * 7919) % count},
                        {QStringLiteral("TitulCZ"), QStringLiteral("Film %1").arg(count - i, 5, 10, QLatin1Char('0'))}});
        // Committed, and the writer gone at the end of the block, before the table is opened to
        // read the rows.
        writer.commit();
    }
    auto table = filmTable();
    const int cd = table->fieldIndex(QStringLiteral("CisloCD"));
    const int title = table->fieldIndex(QStringLiteral("TitulCZ"));
    ASSERT_EQ(table->recordCount(), count);
    // With the numbers 0 to 2999 each present once, position p in CD order must hold CD p. Reading
    // goes from the end backwards here and forwards in the title loop.
    for (int p = count - 1; p >= 0; --p)
        ASSERT_EQ(table->valueAt(p, cd).toInt(), p);
    table->setIndexName(QStringLiteral("Index_Titul"));
    for (int p = 0; p < count; ++p)
        ASSERT_EQ(table->textAt(p, title), QStringLiteral("Film %1").arg(p + 1, 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(table->locate(QStringLiteral("TitulCZ"), QStringLiteral("Film 01234")));
    // Titles start at 00001 and positions at 0, hence 1233 for "Film 01234".
    EXPECT_EQ(table->recNo(), 1233);
}

TEST_F(LargeTable, LocateInTheOrderOfItsFieldMatchesExactly) {
    store::Table zanr(path(QStringLiteral("zanr.db")));
    zanr.setIndexFieldNames(QStringLiteral("Zanr"));
    zanr.open();
    // Names that differ only in case or an accent sort next to each other, so a search that uses
    // the order must still pick the exact spelling among close neighbours.
    for (const char* name : {"CHata", "Chata", "Chatá"}) {
        zanr.append();
        zanr.field(QStringLiteral("Zanr")).setAsString(QString::fromUtf8(name));
        zanr.post();
    }
    for (const char* name : {"Chata", "CHata", "Chatá", "Drama"}) {
        ASSERT_TRUE(zanr.locate(QStringLiteral("Zanr"), QString::fromUtf8(name))) << name;
        EXPECT_EQ(zanr.field(QStringLiteral("Zanr")).asString(), QString::fromUtf8(name));
    }
    // Drama was the last name found, so the check that follows also shows that a failed search in
    // this order leaves the cursor in place.
    EXPECT_FALSE(zanr.locate(QStringLiteral("Zanr"), QStringLiteral("drama")));
    EXPECT_EQ(zanr.field(QStringLiteral("Zanr")).asString(), QStringLiteral("Drama"));
}

TEST_F(TableOrder, TextsInOrderFollowTheCurrentOrderAndShowEdits) {
    auto table = filmTable({{3, QStringLiteral("Čas")}, {1, QStringLiteral("Chata")}, {2, QStringLiteral("Hora")}});
    EXPECT_EQ(table->textsInOrder(QStringLiteral("titulcz")),
              QStringList({QStringLiteral("Chata"), QStringLiteral("Hora"), QStringLiteral("Čas")}));
    table->setIndexName(QStringLiteral("Index_Titul"));
    EXPECT_EQ(table->textsInOrder(QStringLiteral("TitulCZ")),
              QStringList({QStringLiteral("Čas"), QStringLiteral("Hora"), QStringLiteral("Chata")}));
    // Any field can be listed, not just the one that sorts: the numbers come in title order, as
    // text.
    EXPECT_EQ(table->textsInOrder(QStringLiteral("CisloCD")), QStringList({"3", "2", "1"}));
    // The last title is Chata, since Ch follows H. Once deleted it must be missing from the next
    // list.
    table->last();
    table->deleteRecord();
    EXPECT_EQ(table->textsInOrder(QStringLiteral("TitulCZ")), QStringList({QStringLiteral("Čas"), QStringLiteral("Hora")}));
}

} // namespace

namespace {

class NumberOrder : public TableFixture {};

// Numbers of every byte length and sign, and rowids beyond 32 bits or below
// zero, as other tools may write them.
TEST_F(NumberOrder, SortsEveryRangeAndFindsRecordsOfAnyRowid) {
    {
        // Plain SQL lets the test choose the rowids itself. They are given out of step with the
        // numbers, so rowid order cannot pass for the right order.
        OtherProgram other(path(QStringLiteral("vidrolfm.db")));
        ASSERT_EQ(other.exec("INSERT INTO vidrolfm (rowid, CisloCD, TitulCZ) VALUES "
                             "(1, 256, 'a'), (2, -1, 'b'), (3, 9223372036854775807, 'c'), (4, 0, 'd'), "
                             "(5, -9223372036854775808, 'e'), (6, 255, 'f'), (7, -256, 'g'), (8, -257, 'h'), "
                             "(9, NULL, 'i'), (10, 72057594037927936, 'j'), (11, -72057594037927937, 'k'), "
                             "(1099511627776, 1, 'wide'), (-5, 1, 'negative'), (4294967295, 2, 'edge')"),
                  0);
    }
    auto table = filmTable();
    const int cd = table->fieldIndex(QStringLiteral("CisloCD"));
    // Kept as QVariant so that the empty number stays distinct from 0.
    std::vector<QVariant> shown;
    for (int p = 0; p < table->recordCount(); ++p)
        shown.push_back(table->valueAt(p, cd));
    // The smallest 64-bit value is written as a subtraction because its digits without the sign do
    // not fit a long long literal.
    const std::vector<QVariant> expected = {
        QVariant(), QVariant(qint64(-9223372036854775807LL - 1)), QVariant(qint64(-72057594037927937LL)),
        QVariant(qint64(-257)), QVariant(qint64(-256)), QVariant(qint64(-1)), QVariant(qint64(0)), QVariant(qint64(1)),
        QVariant(qint64(1)), QVariant(qint64(2)), QVariant(qint64(255)), QVariant(qint64(256)),
        QVariant(qint64(72057594037927936LL)), QVariant(qint64(9223372036854775807LL))};
    // Stops the test on a wrong count, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t p = 0; p < expected.size(); ++p)
        EXPECT_EQ(shown[p].isNull() ? QVariant() : QVariant(shown[p].toLongLong()), expected[p]) << p;
    // Equal numbers keep rowid order; rowids of every width are found again.
    EXPECT_EQ(table->textAt(7, table->fieldIndex(QStringLiteral("TitulCZ"))), QStringLiteral("negative"));
    // Both films have number 1 at positions 7 and 8. Rowid -5 sorts before 1099511627776, although
    // the wide one was inserted first.
    EXPECT_EQ(table->textAt(8, table->fieldIndex(QStringLiteral("TitulCZ"))), QStringLiteral("wide"));
    // The post has to write back through the rowid, so a rowid cut to 32 bits or stripped of its
    // sign would miss the film. TitulEN is not the sort key, so the film keeps its place and must
    // still be current.
    for (const char* title : {"wide", "negative", "edge"}) {
        ASSERT_TRUE(table->locate(QStringLiteral("TitulCZ"), QString::fromUtf8(title))) << title;
        table->edit();
        table->field(QStringLiteral("TitulEN")).setAsString(QStringLiteral("seen"));
        table->post();
        EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QString::fromUtf8(title));
    }
    EXPECT_TRUE(table->locate(QStringLiteral("CisloCD"), 2));
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("edge"));
    // Nine rows come before it: the empty number, five negative ones, 0 and the two films numbered
    // 1.
    EXPECT_EQ(table->recNo(), 9);
}

} // namespace
