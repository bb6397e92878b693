// SPDX-License-Identifier: GPL-2.0-or-later
// Cursor rules of the table store: navigation with BOF/EOF, edit/insert/post/
// cancel/delete, re-read after post, implicit post before moves, events.
#include "table_fixture.h"
#include "other_program.h"
#include "store_error.h"

#include <QThread>
#include <sqlite3.h>

using store::DataSetState;
using store::StoreError;

namespace {

class TableCursor : public TableFixture {};

TEST_F(TableCursor, OpensInFirstRecordOfTheChosenOrderAndRunsScroll) {
    filmTable({{3, QStringLiteral("C")}, {1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
    store::Table table(path(QStringLiteral("vidrolfm.db")));
    table.setIndexName(QStringLiteral("index_CD"));
    EventCounter events(table);
    table.open();
    EXPECT_EQ(table.field(QStringLiteral("CisloCD")).asInteger(), 1);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_TRUE(table.bof());
    EXPECT_FALSE(table.eof());
    EXPECT_EQ(events.scrolls, 1);
}

TEST_F(TableCursor, EmptyTableOpensWithoutScrollAndBothEnds) {
    store::Table table(path(QStringLiteral("vidrolfm.db")));
    EventCounter events(table);
    table.open();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.bof());
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), -1);
    EXPECT_EQ(events.scrolls, 0);
    EXPECT_TRUE(table.field(QStringLiteral("CisloCD")).isNull());
    EXPECT_EQ(table.field(QStringLiteral("CisloCD")).asString(), QString());
}

TEST_F(TableCursor, NavigationStopsAtTheEndsWithoutEvents) {
    auto table = filmTable({{1, QStringLiteral("A")}, {2, QStringLiteral("B")}, {3, QStringLiteral("C")}});
    EventCounter events(*table);
    table->prior();
    EXPECT_EQ(table->field(QStringLiteral("cislocd")).asInteger(), 1);
    EXPECT_TRUE(table->bof());
    EXPECT_EQ(events.scrolls, 0);

    table->next();
    EXPECT_FALSE(table->bof());
    EXPECT_EQ(events.scrolls, 1);
    table->last();
    EXPECT_TRUE(table->eof());
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
    table->next();
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
    EXPECT_EQ(events.scrolls, 2);

    EXPECT_EQ(table->moveBy(-5), -2);
    EXPECT_TRUE(table->bof());
    EXPECT_EQ(table->moveBy(1), 1);
    table->setRecNo(2);
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
}

TEST_F(TableCursor, FieldNamesMatchWithoutRegardToCase) {
    auto table = filmTable({{1, QStringLiteral("A")}});
    table->edit();
    for (const char* spelling : {"TitulkyCZ", "titulkyCZ", "titulkycz", "TITULKYCZ"})
        EXPECT_EQ(table->field(QString::fromLatin1(spelling)).index(),
                  table->field(QStringLiteral("TitulkyCZ")).index());
    table->field(QStringLiteral("titulkycz")).setAsBoolean(true);
    table->post();
    EXPECT_TRUE(table->field(QStringLiteral("TitulkyCZ")).asBoolean());
    EXPECT_EQ(table->field(QStringLiteral("TITULKYCZ")).name(), QStringLiteral("TitulkyCZ"));
    EXPECT_THROW(table->field(QStringLiteral("Neexistuje")), StoreError);
}

TEST_F(TableCursor, EditOnEmptyTableBeginsAnInsert) {
    store::Table table(path(QStringLiteral("vidrolfm.db")));
    table.open();
    EventCounter events(table);
    table.edit();
    EXPECT_EQ(table.state(), DataSetState::Insert);
    EXPECT_EQ(events.scrolls, 1);  // the handler runs on the still empty record
    table.field(QStringLiteral("Stereo")).setAsBoolean(true);
    table.post();
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_TRUE(table.field(QStringLiteral("CisloCD")).isNull());
}

TEST_F(TableCursor, PostRereadsTheRecordSoTheAssignedIdAppears) {
    auto table = filmTable({{1, QStringLiteral("A")}});
    EventCounter events(*table);
    table->append();
    EXPECT_TRUE(table->field(QStringLiteral("ID")).isNull());
    table->field(QStringLiteral("CisloCD")).setAsString(QStringLiteral("2"));
    table->post();
    EXPECT_EQ(table->state(), DataSetState::Browse);
    EXPECT_FALSE(table->field(QStringLiteral("ID")).isNull());
    EXPECT_EQ(table->field(QStringLiteral("ID")).asString(), QStringLiteral("2"));
    EXPECT_EQ(events.posts, 1);
    EXPECT_THROW(table->field(QStringLiteral("ID")).setAsInteger(5), StoreError);  // not in edit state
    table->edit();
    EXPECT_THROW(table->field(QStringLiteral("ID")).setAsInteger(5), StoreError);  // assigned by the store
}

TEST_F(TableCursor, PostedRecordTakesItsPlaceInTheOrderAndStaysCurrent) {
    auto table = filmTable({{1, QStringLiteral("A")}, {5, QStringLiteral("E")}});
    table->last();
    table->insert();
    table->field(QStringLiteral("CisloCD")).setAsInteger(3);
    table->post();
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(table->recNo(), 1);
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
}

TEST_F(TableCursor, DeleteMakesTheFollowingRecordCurrent) {
    auto table = filmTable({{1, QStringLiteral("A")}, {2, QStringLiteral("B")}, {3, QStringLiteral("C")}});
    EventCounter events(*table);
    table->next();
    table->deleteRecord();
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);
    EXPECT_EQ(events.scrolls, 2);
    table->deleteRecord();  // the last one: the new last one becomes current
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 1);
    table->deleteRecord();
    EXPECT_TRUE(table->isEmpty());
    EXPECT_TRUE(table->eof());
    EXPECT_THROW(table->deleteRecord(), StoreError);  // an empty table
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT count(*) FROM vidrolfm")),
              QStringList{QStringLiteral("0")});
}

TEST_F(TableCursor, MovingPostsAChangedRecordAndDropsAnUnchangedOne) {
    auto table = filmTable({{1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
    EventCounter events(*table);
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Změněno"));
    table->next();
    EXPECT_EQ(events.posts, 1);
    EXPECT_EQ(table->state(), DataSetState::Browse);
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT TitulCZ FROM vidrolfm WHERE CisloCD=1")),
              QStringList{QStringLiteral("Změněno")});

    table->insert();  // nothing typed: dropped by the move
    table->first();
    EXPECT_EQ(events.posts, 1);
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 1);
}

TEST_F(TableCursor, CancelRestoresTheRecordAndOnlyAnInsertCancelScrolls) {
    auto table = filmTable({{1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
    table->last();
    EventCounter events(*table);
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("X"));
    table->cancel();
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("B"));
    EXPECT_EQ(events.scrolls, 0);

    table->append();
    table->field(QStringLiteral("CisloCD")).setAsInteger(3);
    table->cancel();
    EXPECT_EQ(events.scrolls, 2);  // the insert and its cancel
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 2);
}

TEST_F(TableCursor, EditAndOrderSwitchRunNoScroll) {
    auto table = filmTable({{2, QStringLiteral("A")}, {1, QStringLiteral("B")}});
    EventCounter events(*table);
    table->edit();
    table->cancel();
    table->setIndexName(QStringLiteral("Index_Titul"));
    EXPECT_EQ(events.scrolls, 0);
    EXPECT_EQ(events.posts, 0);
}

TEST_F(TableCursor, FieldKindsRoundTripThroughText) {
    auto table = filmTable({{1, QStringLiteral("A")}});
    table->edit();
    table->field(QStringLiteral("Delka")).setAsString(QStringLiteral("1:5"));
    table->field(QStringLiteral("Pujcenokdy")).setAsString(QStringLiteral("24.12.2023"));
    table->field(QStringLiteral("PocetCD")).setAsString(QStringLiteral("2"));
    table->field(QStringLiteral("Roknatoceni")).setAsString(QStringLiteral("1994"));
    table->field(QStringLiteral("Pozn")).setAsString(QStringLiteral("řádek 1\nřádek 2"));
    table->post();
    EXPECT_EQ(table->field(QStringLiteral("Delka")).asString(), QStringLiteral("1:05:00"));
    EXPECT_EQ(table->field(QStringLiteral("Delka")).asTime(), QTime(1, 5));
    EXPECT_EQ(table->field(QStringLiteral("Pujcenokdy")).asString(), QStringLiteral("24.12.2023"));
    EXPECT_EQ(table->field(QStringLiteral("PocetCD")).asInteger(), 2);
    EXPECT_EQ(table->field(QStringLiteral("Roknatoceni")).asString(), QStringLiteral("1994"));
    EXPECT_EQ(table->field(QStringLiteral("Pozn")).asString(), QStringLiteral("řádek 1\nřádek 2"));
    EXPECT_FALSE(table->field(QStringLiteral("Dolby")).asBoolean());  // no value reads false
}

TEST_F(TableCursor, FieldReadAsTextWhateverTheFileDeclares) {
    // Roknatoceni is declared INTEGER in the fixture's file, as in older files.
    filmTable({{1, QStringLiteral("A")}});
    store::Table table(path(QStringLiteral("vidrolfm.db")));
    table.setFieldKind(QStringLiteral("roknatoceni"), store::FieldKind::Text);
    table.open();
    for (const char* year : {"1990/91", "cca 1985", "1994", ""}) {
        table.edit();
        table.field(QStringLiteral("Roknatoceni")).setAsString(QString::fromUtf8(year));
        table.post();
        table.refresh();
        EXPECT_EQ(table.field(QStringLiteral("Roknatoceni")).asString(), QString::fromUtf8(year));
    }
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT typeof(Roknatoceni) FROM vidrolfm")),
              QStringList{QStringLiteral("null")});
}

TEST_F(TableCursor, GridReadsRowsWithoutMovingTheCursor) {
    auto table = filmTable({{2, QStringLiteral("Druhý")}, {1, QStringLiteral("První")}, {3, QStringLiteral("Třetí")}});
    EventCounter events(*table);
    const int title = table->fieldIndex(QStringLiteral("titulcz"));
    EXPECT_EQ(table->textAt(2, title), QStringLiteral("Třetí"));
    EXPECT_EQ(table->textAt(0, title), QStringLiteral("První"));
    EXPECT_EQ(table->textAt(3, title), QString());
    EXPECT_EQ(table->recNo(), 0);
    EXPECT_EQ(events.scrolls, 0);
}

TEST_F(TableCursor, RefreshPicksUpRowsWrittenByAnotherProgram) {
    auto table = filmTable({{1, QStringLiteral("A")}, {3, QStringLiteral("C")}});
    table->last();
    ASSERT_EQ(OtherProgram(path(QStringLiteral("vidrolfm.db"))).exec("INSERT INTO vidrolfm (CisloCD, TitulCZ) VALUES (2, 'B')"),
              SQLITE_OK);
    EXPECT_EQ(table->recordCount(), 2);
    table->refresh();
    EXPECT_EQ(cdOrder(*table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 3);  // still the same record
}

TEST_F(TableCursor, ChangesThroughAnotherCursorAreSeenAtTheNextLocate) {
    // The genre window edits zanr.db through a cursor of its own.
    store::Table module(path(QStringLiteral("zanr.db")));
    module.setIndexFieldNames(QStringLiteral("Zanr"));
    module.open();
    store::Table window(path(QStringLiteral("zanr.db")));
    window.open();
    window.append();
    window.field(QStringLiteral("Zanr")).setAsString(QStringLiteral("Katastrofický"));
    window.field(QStringLiteral("Barva")).setAsInteger(255);
    window.post();
    QThread::msleep(150);
    ASSERT_TRUE(module.locate(QStringLiteral("Zanr"), QStringLiteral("Katastrofický")));
    EXPECT_EQ(module.field(QStringLiteral("Barva")).asInteger(), 255);
}

} // namespace
