// SPDX-License-Identifier: GPL-2.0-or-later
// Another program's commit to a large table: its orders are read again in the
// background while the old ones serve, and whatever the cursor moves, posts and
// deletes meanwhile, or the other program commits once more, the orders taken
// over hold the file's records in order. The build may end before or after the
// cursor's writes; the checks hold either way.
#include "other_program.h"
#include "raw_column.h"
#include "table_fixture.h"

#include <sqlite3.h>
#include <chrono>
#include <thread>

namespace {

// More records than a table has its orders read again at once.
constexpr int kFilms = 20500;

class BackgroundRefresh : public TableFixture {
protected:
    std::unique_ptr<store::Table> largeTable() {
        auto table = filmTable();
        change("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20500) "
               "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) SELECT i, 'Film ' || i, 'Movie ' || i FROM n");
        table->refresh();  // small until now: read again at once
        EXPECT_EQ(table->recordCount(), kFilms);
        return table;
    }
    void change(const char* sql) { ASSERT_EQ(OtherProgram(path(QStringLiteral("vidrolfm.db"))).exec(sql), SQLITE_OK); }
    // Moves until no order is being read again any more.
    static void settle(store::Table& table) {
        do {
            while (!table.orderReady(table.indexName()) || !table.prefixSearchReady(QStringLiteral("TitulEN")))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            table.next();
            table.prior();
        } while (!table.orderReady(table.indexName()) || !table.prefixSearchReady(QStringLiteral("TitulEN")));
    }
    std::vector<int> fileOrder() const {
        std::vector<int> cds;
        for (const QString& cd : rawColumn(QStringLiteral("vidrolfm.db"),
                                           QStringLiteral("SELECT CisloCD FROM vidrolfm ORDER BY CisloCD, rowid")))
            cds.push_back(cd.toInt());
        return cds;
    }
};

TEST_F(BackgroundRefresh, OrdersTakenOverHoldTheFileAfterTheCursorsWritesMeanwhile) {
    auto table = largeTable();
    ASSERT_TRUE(table->locate(QStringLiteral("CisloCD"), 100));
    change("UPDATE vidrolfm SET TitulCZ='Jinak' WHERE CisloCD=100");
    change("DELETE FROM vidrolfm WHERE CisloCD=50");
    change("UPDATE vidrolfm SET CisloCD=30000 WHERE CisloCD=5");
    change("INSERT INTO vidrolfm (CisloCD, TitulCZ) VALUES (0, 'Nový')");
    table->refresh();
    // The current film shows what the file holds at once, in the old order or the new.
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 100);
    EXPECT_EQ(table->field(QStringLiteral("TitulCZ")).asString(), QStringLiteral("Jinak"));

    // The cursor's own writes, and another commit, while the orders may still be read.
    table->edit();
    table->field(QStringLiteral("CisloCD")).setAsInteger(25000);
    table->post();
    table->append();
    table->field(QStringLiteral("CisloCD")).setAsInteger(-1);
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("První"));
    table->post();
    ASSERT_TRUE(table->locate(QStringLiteral("CisloCD"), 200));
    table->deleteRecord();
    change("DELETE FROM vidrolfm WHERE CisloCD=300");
    table->refresh();
    ASSERT_TRUE(table->locate(QStringLiteral("CisloCD"), 400));

    settle(*table);
    EXPECT_EQ(cdOrder(*table), fileOrder());
    EXPECT_EQ(table->field(QStringLiteral("CisloCD")).asInteger(), 400);
    EXPECT_EQ(table->recNo(), 396) << "CD -1, 0, 1…399 less 5, 50, 100, 200 and 300";
}

TEST_F(BackgroundRefresh, TheTitleSearchFindsWhatTheCommitAddedAndNotWhatItRemoved) {
    auto table = largeTable();
    table->prepareLookup(QStringLiteral("TitulEN"));
    settle(*table);
    ASSERT_GE(table->positionWithPrefix(QStringLiteral("TitulEN"), QStringLiteral("movie 7")), 0);
    change("INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (40000, 'Zvon', 'Bell')");
    change("UPDATE vidrolfm SET TitulEN='Other ' || substr(TitulEN, 7) WHERE TitulEN LIKE 'Movie 7%'");
    table->refresh();
    // Taken over here if still read: the old order knows neither change.
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulEN"), QStringLiteral("bell")), kFilms);
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulEN"), QStringLiteral("movie 7")), -1);
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulEN"), QStringLiteral("other 70")), 69);
}

} // namespace
