// SPDX-License-Identifier: GPL-2.0-or-later
// The title search on the sort keys of an order, checked against a plain scan
// of the folded texts.
#include "table_fixture.h"

namespace {

// Czech titles where letter case, accents, "ch", carons, letters without a
// decomposition (ł), blanks, digits and punctuation decide; ties; an empty
// and a missing title.
const std::vector<FilmRow> kTitledFilms = {
    {1, QStringLiteral("Chata"), QStringLiteral("The Cabin")},
    {2, QStringLiteral("Cesta"), QStringLiteral("the road")},
    {3, QStringLiteral("cHata u lesa"), QStringLiteral("Łódź")},
    {4, QStringLiteral("Čas"), QStringLiteral("łódź 2")},
    {5, QStringLiteral("Úžasný drak"), QStringLiteral("Amazing Dragon")},
    {6, QStringLiteral("Uzel"), QStringLiteral("Knot")},
    {7, QStringLiteral("Ďábel"), QStringLiteral("Devil")},
    {8, QStringLiteral("Dáma"), QStringLiteral("Lady")},
    {9, QStringLiteral("dama"), QStringLiteral("lady")},
    {10, QStringLiteral("Chata"), QStringLiteral("The Cabin")},
    {11, QStringLiteral("Ctyri"), QStringLiteral("Four")},
    {12, QStringLiteral("Čtyři"), QStringLiteral("Four!")},
    {13, QStringLiteral("Noc 2: Návrat"), QStringLiteral("Night 2")},
    {14, QStringLiteral("noc  v horách"), QStringLiteral("night")},
    {15, QString(), QString()},
    {16, QStringLiteral("ŘEKA"), QStringLiteral("River")},
    {17, QStringLiteral("řeka"), QStringLiteral("river")},
    {18, QStringLiteral("Rekviem"), QStringLiteral("Requiem")},
    {19, QStringLiteral("Écran"), QStringLiteral("ÉCRAN")},
};

const char* const kTypedPrefixes[] = {
    "c", "C", "ch", "CH", "cha", "ces", "č", "Č", "čt", "ct", "u", "ú", "úž", "uz", "d", "ď", "dá", "da", "DAMA",
    "dámax", "ł", "Ł", "łó", "lo", "the", "THE c", "noc", "noc ", "noc 2", "noc  v", "noc 2:", "ř", "ŘE", "r", "re",
    "é", "e", "x", "chata u", "chata ", "chatax",
};

// The position a plain scan of the folded texts gives, as the title search always did.
int firstByScan(store::Table& table, const QString& field, const QString& typed) {
    const int f = table.fieldIndex(field);
    for (int p = 0; p < table.recordCount(); ++p)
        if (table.textAt(p, f).toCaseFolded().startsWith(typed.toCaseFolded()))
            return p;
    return -1;
}

class PrefixSearch : public TableFixture {};

void expectAsScanned(store::Table& table) {
    // In the order searched, through the title order, through an order made for the field.
    const std::pair<const char*, const char*> cases[] = {
        {"Index_Titul", "TitulCZ"}, {"Index_CD", "TitulCZ"}, {"Index_CD", "TitulEN"}, {"Index_Titul", "TitulEN"}};
    for (const auto& [order, field] : cases) {
        table.setIndexName(QString::fromUtf8(order));
        for (const char* typed : kTypedPrefixes) {
            const QString text = QString::fromUtf8(typed);
            EXPECT_EQ(table.positionWithPrefix(QString::fromUtf8(field), text),
                      firstByScan(table, QString::fromUtf8(field), text))
                << order << " " << field << " \"" << typed << "\"";
        }
    }
}

TEST_F(PrefixSearch, FindsWhatAScanOfTheFoldedTitlesFinds) {
    auto table = filmTable(kTitledFilms);
    expectAsScanned(*table);
    // Many films before them in CD order, so that the matches are few among many.
    for (int i = 0; i < 600; ++i) {
        table->append();
        table->field(QStringLiteral("CisloCD")).setAsInteger(-1 - i);
        table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Vlak %1").arg(i));
        table->field(QStringLiteral("TitulEN")).setAsString(QStringLiteral("Train %1").arg(i));
        table->post();
    }
    expectAsScanned(*table);
}

TEST_F(PrefixSearch, EmptyTextGivesTheFirstRecord) {
    auto table = filmTable(kTitledFilms);
    table->setIndexName(QStringLiteral("Index_Titul"));
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulCZ"), QString()), 0);
}

TEST_F(PrefixSearch, EmptyTableFindsNothing) {
    auto table = filmTable();
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulCZ"), QStringLiteral("a")), -1);
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulEN"), QString()), -1);
}

TEST_F(PrefixSearch, FollowsPostsAndDeletes) {
    auto table = filmTable(kTitledFilms);
    table->prepareLookup(QStringLiteral("TitulEN"));
    table->setRecNo(0);  // CD 1
    table->edit();
    table->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Zvon"));
    table->field(QStringLiteral("TitulEN")).setAsString(QStringLiteral("Bell"));
    table->post();
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulCZ"), QStringLiteral("zv")), 0);
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulEN"), QStringLiteral("be")), 0);
    table->deleteRecord();
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulCZ"), QStringLiteral("zv")), -1);
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulEN"), QStringLiteral("be")), -1);
    EXPECT_EQ(table->positionWithPrefix(QStringLiteral("TitulCZ"), QStringLiteral("cha")),
              firstByScan(*table, QStringLiteral("TitulCZ"), QStringLiteral("cha")));
}

} // namespace
