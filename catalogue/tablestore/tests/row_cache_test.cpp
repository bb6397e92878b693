// SPDX-License-Identifier: GPL-2.0-or-later
// The row cache of a table cursor: a batch reads the rows around the one asked
// for that are not held yet, never more rows are held than the limit (the
// oldest go first), and rows removed or replaced are read as the file holds them.
#include "other_program.h"
#include "row_cache.h"
#include "sqlite_db.h"
#include "table_fixture.h"
#include "table_order.h"
#include "table_schema.h"

#include <sqlite3.h>

namespace {

// Fills a table with twenty films and checks by position which rows a RowCache holds after each
// fetch. The cache is asked by rowid, so the helpers turn positions into rowids through the
// TableOrder. Tests retitle the films over a second connection without telling the cache: a row
// with its old title was held all along, one with the new title was read afterwards.
constexpr int kCd = 1;
constexpr int kTitle = 2;

class RowCacheTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        std::vector<FilmRow> films;
        for (int cd = 1; cd <= 20; ++cd)
            films.push_back({cd, QStringLiteral("Film %1").arg(cd)});
        filmTable(films);
        db.open(path(QStringLiteral("vidrolfm.db")), false, false, QStringLiteral("vidrolfm.db"));
        fields = store::readFields(db, QStringLiteral("vidrolfm"));
        order.build(db, QStringLiteral("vidrolfm"), fields, {});  // record-number order: CD n at position n - 1
    }

    // Positions of the rows the cache holds.
    std::vector<int> held(const store::RowCache& cache) const {
        std::vector<int> positions;
        for (int p = 0; p < order.size(); ++p)
            if (cache.find(order.rowidAt(p)))
                positions.push_back(p);
        return positions;
    }
    // The end is left out: range(8, 20) gives positions 8 to 19.
    static std::vector<int> range(int first, int last) {
        std::vector<int> positions;
        for (int p = first; p < last; ++p)
            positions.push_back(p);
        return positions;
    }
    QString titleAt(const store::RowCache& cache, int position) const {
        const store::RowCache::Record* row = cache.find(order.rowidAt(position));
        return row ? row->at(kTitle).toString() : QStringLiteral("<not held>");
    }
    // The title goes into the SQL between single quotes, so it must not contain one. The temporary
    // connection closes at the end of the statement, before the cache reads again.
    void retitleAll(const char* title) {
        ASSERT_EQ(OtherProgram(path(QStringLiteral("vidrolfm.db")))
                      .exec(QStringLiteral("UPDATE vidrolfm SET TitulCZ='%1'").arg(title).toUtf8().constData()),
                  SQLITE_OK);
    }

    store::SqliteDb db;
    QList<store::FieldDef> fields;
    store::TableOrder order;
};

TEST_F(RowCacheTest, ABatchReadsTheRowsAroundThePositionThatAreNotHeld) {
    store::RowCache cache(100, 16);
    cache.open(db, QStringLiteral("vidrolfm"), fields);
    cache.fetchAround(order, 10);
    // Position 10 less two is 8; sixteen rows from there would reach 23, but the table ends at 19.
    EXPECT_EQ(held(cache), range(8, 20)) << "two before, up to sixteen from there, within the table";
    EXPECT_EQ(cache.find(order.rowidAt(12))->at(kCd), QVariant(qint64(13)));
    EXPECT_EQ(titleAt(cache, 12), QStringLiteral("Film 13"));

    retitleAll("Nový");
    cache.fetchAround(order, 4);
    // This batch covers positions 2 to 17, of which only 2 to 7 are missing, so only those six are
    // read and carry the new title.
    EXPECT_EQ(held(cache), range(2, 20));
    EXPECT_EQ(titleAt(cache, 2), QStringLiteral("Nový")) << "read now";
    EXPECT_EQ(titleAt(cache, 8), QStringLiteral("Film 9")) << "held already, not read again";
}

TEST_F(RowCacheTest, NoMoreRowsThanTheLimitTheOldestGoFirst) {
    store::RowCache cache(10, 8);
    cache.open(db, QStringLiteral("vidrolfm"), fields);
    cache.fetchAround(order, 0);
    EXPECT_EQ(held(cache), range(0, 8));
    cache.fetchAround(order, 12);
    // The second batch takes positions 11 to 18, one before the position asked for. With the eight
    // rows held that makes sixteen, six over the limit of ten, so 0 to 5 go and 6 and 7 stay.
    std::vector<int> expected = {6, 7};
    for (const int p : range(11, 19))
        expected.push_back(p);
    EXPECT_EQ(held(cache), expected);
}

TEST_F(RowCacheTest, RowsRemovedReplacedOrClearedAreReadAsTheFileHoldsThem) {
    store::RowCache cache(100, 8);
    cache.open(db, QStringLiteral("vidrolfm"), fields);
    cache.fetchAround(order, 0);
    retitleAll("Nový");

    cache.remove(order.rowidAt(3));
    // A copy: changing it leaves the cached row alone until replaceIfHeld puts it in.
    store::RowCache::Record replaced = *cache.find(order.rowidAt(4));
    replaced[kTitle] = QStringLiteral("Jinak");
    cache.replaceIfHeld(order.rowidAt(4), replaced);
    // The fetch around position 0 read positions 0 to 7, so 15 is not held and this call must
    // change nothing.
    cache.replaceIfHeld(order.rowidAt(15), replaced);
    EXPECT_EQ(titleAt(cache, 3), QStringLiteral("<not held>"));
    EXPECT_EQ(titleAt(cache, 4), QStringLiteral("Jinak"));
    EXPECT_EQ(titleAt(cache, 15), QStringLiteral("<not held>")) << "a row not held is not added";

    // Position 3 was removed and is read again with the new title, while position 2 is still held
    // and keeps the old one.
    cache.fetchAround(order, 2);
    EXPECT_EQ(titleAt(cache, 3), QStringLiteral("Nový"));
    EXPECT_EQ(titleAt(cache, 2), QStringLiteral("Film 3"));
    cache.clear();
    EXPECT_TRUE(held(cache).empty());
    // After clear nothing is held, so position 2 is now read from the file too.
    cache.fetchAround(order, 2);
    EXPECT_EQ(titleAt(cache, 2), QStringLiteral("Nový"));
}

} // namespace
