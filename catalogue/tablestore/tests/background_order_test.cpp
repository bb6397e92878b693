// SPDX-License-Identifier: GPL-2.0-or-later
// An order built in the background: the records the cursor wrote meanwhile are
// placed again as the file holds them when it is taken over (others stay as
// read), a failed build throws when taken over, and nothing stays pending after
// a take-over or a drop.
#include "background_order.h"
#include "field_text.h"
#include "other_program.h"
#include "sqlite_db.h"
#include "store_error.h"
#include "table_fixture.h"
#include "table_schema.h"

#include <sqlite3.h>
#include <chrono>
#include <thread>

namespace {

class BackgroundOrderTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        filmTable({{1, QStringLiteral("Čáp")}, {2, QStringLiteral("Chata")}, {3, QStringLiteral("Hora")},
                   {4, QStringLiteral("Cesta")}});
        db.open(path(QStringLiteral("vidrolfm.db")), false, false, QStringLiteral("vidrolfm.db"));
        fields = store::readFields(db, QStringLiteral("vidrolfm"));
        titleOrder = store::readIndexes(db, QStringLiteral("vidrolfm"), fields).at(1);
        ASSERT_EQ(titleOrder.name, QStringLiteral("Index_Titul"));
    }

    void start(store::BackgroundOrder& background, const QString& file = QStringLiteral("vidrolfm.db")) {
        background.start(1, path(file), QStringLiteral("vidrolfm"), file, fields, titleOrder);
    }
    static void waitUntilBuilt(const store::BackgroundOrder& background) {
        while (!background.ready())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void change(const char* sql) { ASSERT_EQ(OtherProgram(path(QStringLiteral("vidrolfm.db"))).exec(sql), SQLITE_OK); }
    qint64 rowidOf(int cd) {
        store::Statement find(db, QStringLiteral("SELECT rowid FROM vidrolfm WHERE CisloCD=?1"));
        find.bind(1, cd);
        return find.step() ? find.columnInt64(0) : -1;
    }
    // The record as the file holds it now, as the cursor reads it again.
    store::BackgroundOrder::Reread reread() {
        return [this](qint64 rowid) -> std::optional<QList<QVariant>> {
            ++rereads;
            store::Statement select(db, QStringLiteral("SELECT * FROM vidrolfm WHERE rowid=?1"));
            select.bind(1, rowid);
            if (!select.step())
                return std::nullopt;
            QList<QVariant> record;
            for (int i = 0; i < fields.size(); ++i)
                record << store::fieldtext::fromStorage(fields[i].kind, select.column(i));
            return record;
        };
    }
    std::vector<int> cds(const store::TableOrder& order) {
        std::vector<int> result;
        store::Statement cd(db, QStringLiteral("SELECT CisloCD FROM vidrolfm WHERE rowid=?1"));
        for (int p = 0; p < order.size(); ++p) {
            cd.reset();
            cd.bind(1, order.rowidAt(p));
            result.push_back(cd.step() ? int(cd.columnInt64(0)) : -1);
        }
        return result;
    }

    store::SqliteDb db;
    QList<store::FieldDef> fields;
    store::IndexInfo titleOrder;
    int rereads = 0;
};

TEST_F(BackgroundOrderTest, RecordsWrittenMeanwhileArePlacedAgainAsTheFileHoldsThem) {
    store::BackgroundOrder background;
    start(background);
    EXPECT_TRUE(background.isFor(1));
    EXPECT_FALSE(background.isFor(0));
    waitUntilBuilt(background);

    // Written after the build read the file: CD 1 renamed, CD 3 deleted, CD 5 added
    // by the cursor; CD 2 renamed by another program, which the cursor refreshes for.
    change("UPDATE vidrolfm SET TitulCZ='Žába' WHERE CisloCD=1");
    const qint64 gone = rowidOf(3);
    change("DELETE FROM vidrolfm WHERE CisloCD=3");
    change("INSERT INTO vidrolfm (CisloCD, TitulCZ) VALUES (5, 'Ahoj')");
    change("UPDATE vidrolfm SET TitulCZ='Zvon' WHERE CisloCD=2");
    for (const qint64 rowid : {rowidOf(1), gone, rowidOf(5)})
        background.touch(rowid);

    const store::TableOrder order = background.take(reread());
    // Czech order: Ahoj, Cesta, Chata (as read), Žába; CD 3 gone.
    EXPECT_EQ(cds(order), (std::vector<int>{5, 4, 2, 1}));
    EXPECT_EQ(rereads, 3);
    EXPECT_FALSE(background.building());
    EXPECT_EQ(background.index(), -2);
}

TEST_F(BackgroundOrderTest, AFailedBuildThrowsWhenTakenOverAndLeavesNothingPending) {
    store::BackgroundOrder background;
    start(background, QStringLiteral("missing.db"));
    try {
        background.take(reread());
        ADD_FAILURE() << "a build on a missing file gave an order";
    } catch (const store::StoreError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("missing.db"))) << error.message().toStdString();
    }
    EXPECT_FALSE(background.building());
    EXPECT_TRUE(background.ready());

    start(background, QStringLiteral("missing.db"));
    background.drop();
    EXPECT_FALSE(background.building());
    EXPECT_EQ(background.index(), -2);
}

TEST_F(BackgroundOrderTest, OnlyWritesWhileBuildingAreRemembered) {
    store::BackgroundOrder background;
    background.touch(rowidOf(1));  // nothing building
    start(background);
    background.touch(rowidOf(2));
    background.drop();
    start(background);
    EXPECT_EQ(cds(background.take(reread())), (std::vector<int>{4, 1, 3, 2}));  // Cesta, Čáp, Hora, Chata
    EXPECT_EQ(rereads, 0) << "the touches before the start and of the dropped build are forgotten";
}

} // namespace
