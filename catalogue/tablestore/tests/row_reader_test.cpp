// SPDX-License-Identifier: GPL-2.0-or-later
// Forward readers over a query's rows: the same rows and texts as the query
// in its order, parameters bound, counted without reading, independent walks.
#include "table_fixture.h"
#include "query.h"

using store::Query;

namespace {

class RowReaderTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        films = filmTable({{4, QStringLiteral("Vetřelec"), QStringLiteral("Alien"), QStringLiteral("sci-fi"), QStringLiteral("Novák")},
                           {1, QStringLiteral("Amélie z Montmartru"), QStringLiteral("Amélie"), QStringLiteral("Komedie")},
                           {3, QStringLiteral("Solaris"), {}, QStringLiteral("Sci-Fi")},
                           {2, QStringLiteral("Noc"), {}, QStringLiteral("porno")}});
        query.setDirectory(dir.path());
    }

    std::unique_ptr<store::Table> films;
    Query query;
};

TEST_F(RowReaderTest, WalksTheQueryRowsInOrderWithTheirTexts) {
    const struct {
        const char* sql;
        QVariant genre;  // bound to :zanr when valid
        QList<int> cds;
    } cases[] = {
        {R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)", {}, {1, 3, 4}},
        {"select * from vidrolfm where upper(zanr)=upper(:zanr) order by cislocd", QStringLiteral("SCI-FI"), {3, 4}},
        {R"(select * from vidrolfm where pujcenokomu<>"" order by pujcenokdy)", {}, {4}},
        {R"(select * from vidrolfm where ID="99")", {}, {}},
    };
    for (const auto& c : cases) {
        query.close();
        query.setSql(QString::fromUtf8(c.sql));
        if (c.genre.isValid())
            query.setParam(QStringLiteral("zanr"), c.genre);
        query.open();
        EXPECT_EQ(query.countRows(), c.cds.size()) << c.sql;
        const auto first = query.openReader();
        const auto second = query.openReader();
        const int cd = first->fieldIndex(QStringLiteral("cislocd"));
        const int title = first->fieldIndex(QStringLiteral("TITULCZ"));
        ASSERT_GE(cd, 0);
        QList<int> read;
        for (int row = 0; first->next(); ++row) {
            read << first->value(cd).toInt();
            EXPECT_EQ(first->text(title), query.textAt(row, query.fieldIndex(QStringLiteral("TitulCZ"))));
        }
        EXPECT_EQ(read, c.cds) << c.sql;
        EXPECT_FALSE(first->next());
        // The second reader starts from the first row whatever the first did.
        if (!c.cds.isEmpty()) {
            ASSERT_TRUE(second->next());
            EXPECT_EQ(second->value(cd).toInt(), c.cds.first());
        }
        EXPECT_EQ(first->text(-1), QString());
    }
}

} // namespace
