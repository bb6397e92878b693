// SPDX-License-Identifier: GPL-2.0-or-later
// Queries in the program's local query language over the table files.
#include "table_fixture.h"
#include "query.h"
#include "store_error.h"

#include <QFile>

using store::Query;
using store::StoreError;

namespace {

class QueryTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        films = filmTable({{1, QStringLiteral("Amélie z Montmartru"), QStringLiteral("Amélie"), QStringLiteral("Komedie")},
                           {2, QStringLiteral("Noc"), {}, QStringLiteral("porno")},
                           {3, QStringLiteral("Bez žánru")},
                           {4, QStringLiteral("Vetřelec"), QStringLiteral("Alien"), QStringLiteral("sci-fi"), QStringLiteral("Novák")}});
        store::Table loans(path(QStringLiteral("pujcovna.db")));
        loans.open();
        for (const auto& [cd, date, who] : {std::tuple{7, "1.2.2024", "Novák"}, std::tuple{7, "3.5.2024", "Svoboda"},
                                            std::tuple{8, "2.2.2024", "Dvořák"}, std::tuple{7, "9.1.2023", "Černá"}}) {
            loans.append();
            loans.field(QStringLiteral("CisloCD")).setAsInteger(cd);
            loans.field(QStringLiteral("DatumPujceni")).setAsString(QString::fromLatin1(date));
            loans.field(QStringLiteral("Pujcenokomu")).setAsString(QString::fromUtf8(who));
            loans.post();
        }
        query.setDirectory(dir.path());
    }

    QStringList column(const char* field) {
        QStringList values;
        for (int i = 0; i < query.recordCount(); ++i)
            values << query.textAt(i, query.fieldIndex(QString::fromLatin1(field)));
        return values;
    }

    std::unique_ptr<store::Table> films;
    Query query;
};

TEST_F(QueryTest, HistoryOfOneCdNewestFirst) {
    query.setSql(QStringLiteral("select * from pujcovna where cislocd=(7) order by DatumPujceni desc"));
    EventCounter events(query);
    query.open();
    EXPECT_EQ(column("Pujcenokomu"), (QStringList{QStringLiteral("Svoboda"), QStringLiteral("Novák"), QStringLiteral("Černá")}));
    EXPECT_EQ(column("DatumPujceni").first(), QStringLiteral("3.5.2024"));
    EXPECT_EQ(query.fieldDef(0).name, QStringLiteral("CisloCD"));
    EXPECT_EQ(query.field(QStringLiteral("pujcenokomu")).asString(), QStringLiteral("Svoboda"));
    EXPECT_EQ(events.scrolls, 1);
}

TEST_F(QueryTest, TextIsReplacedOnlyWhileClosedAndReopens) {
    query.setSql(QStringLiteral("select * from pujcovna where cislocd=(8) order by DatumPujceni desc"));
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    EXPECT_THROW(query.setSql(QStringLiteral("select * from pujcovna")), StoreError);
    query.close();
    query.setSql(QStringLiteral("select * from pujcovna where cislocd=(9) order by DatumPujceni desc"));
    query.open();
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_TRUE(query.eof());
}

TEST_F(QueryTest, FilmListLeavesOutOnlyTheExcludedGenre) {
    query.setSql(QStringLiteral("select * from vidrolfm WHERE NOT (Zanr=\"porno\") order by cislocd"));
    query.open();
    EXPECT_EQ(column("CisloCD"), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(QueryTest, LentListTakesNonEmptyBorrowers) {
    query.setSql(QStringLiteral("select * from vidrolfm where pujcenokomu<>\"\" order by pujcenokdy"));
    query.open();
    EXPECT_EQ(column("CisloCD"), QStringList{QStringLiteral("4")});
}

TEST_F(QueryTest, CoverSelectsOneFilmByIdGivenAsText) {
    films->locate(QStringLiteral("CisloCD"), 3);
    query.setSql(QStringLiteral("select * from vidrolfm where ID=\"") + films->field(QStringLiteral("ID")).asString()
                 + QStringLiteral("\""));
    query.open();
    EXPECT_EQ(column("TitulCZ"), QStringList{QStringLiteral("Bez žánru")});
}

TEST_F(QueryTest, GenreSearchComparesInUpperCaseWithABoundParameter) {
    query.setSql(QStringLiteral("select * from vidrolfm where upper(Zanr) = upper(:zanr)"));
    query.setParam(QStringLiteral("zanr"), QStringLiteral("Sci-Fi"));
    query.open();
    EXPECT_EQ(column("CisloCD"), QStringList{QStringLiteral("4")});
    query.close();

    query.setParam(QStringLiteral("zanr"), QStringLiteral("KOMEDIE"));
    query.open();
    EXPECT_EQ(column("CisloCD"), QStringList{QStringLiteral("1")});
    query.close();

    // Outside input stays a value: it cannot change the statement.
    query.setParam(QStringLiteral("zanr"), QStringLiteral("x') or 1=1 or ('"));
    query.open();
    EXPECT_EQ(query.recordCount(), 0);
}

TEST_F(QueryTest, CzechLettersFoldAndSortInQueries) {
    films->append();
    films->field(QStringLiteral("CisloCD")).setAsInteger(5);
    films->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Chobotnice"));
    films->field(QStringLiteral("Zanr")).setAsString(QStringLiteral("životopisný"));
    films->post();
    query.setSql(QStringLiteral("select TitulCZ from vidrolfm where upper(zanr)=\"ŽIVOTOPISNÝ\" or cislocd<4 order by titulcz"));
    query.open();
    EXPECT_EQ(column("TitulCZ"), (QStringList{QStringLiteral("Amélie z Montmartru"), QStringLiteral("Bez žánru"),
                                              QStringLiteral("Chobotnice"), QStringLiteral("Noc")}));
}

TEST_F(QueryTest, SeesPostsMadeThroughTableCursors) {
    query.setSql(QStringLiteral("select * from vidrolfm order by cislocd"));
    query.open();
    EXPECT_EQ(query.recordCount(), 4);
    films->edit();  // cursors can still write while the query is open
    films->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Jiný"));
    films->post();
    query.close();
    query.open();
    EXPECT_EQ(column("TitulCZ").first(), QStringLiteral("Jiný"));
}

TEST_F(QueryTest, RefusesWhatIsNotOneSelect) {
    for (const char* text : {"delete from vidrolfm", "select * from vidrolfm; delete from vidrolfm",
                             "select * from vidrolfm where TitulCZ=\"neukončený", "select * from"}) {
        query.setSql(QString::fromLatin1(text));
        EXPECT_THROW(query.open(), StoreError) << text;
        EXPECT_FALSE(query.isOpen());
    }
    EXPECT_EQ(films->recordCount(), 4);
}

TEST_F(QueryTest, MissingTableFileIsNamed) {
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pujcovna.db"))));
    query.setSql(QStringLiteral("select * from pujcovna"));
    try {
        query.open();
        FAIL() << "opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("„pujcovna.db“"))) << e.message().toStdString();
    }
}

TEST_F(QueryTest, MissingParameterAndUnknownFieldAreRefused) {
    query.setSql(QStringLiteral("select * from vidrolfm where Zanr=:zanr"));
    EXPECT_THROW(query.open(), StoreError);
    query.setSql(QStringLiteral("select * from vidrolfm where Neznamepole=1"));
    EXPECT_THROW(query.open(), StoreError);
}

} // namespace
