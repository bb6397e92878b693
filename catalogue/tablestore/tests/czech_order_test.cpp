// SPDX-License-Identifier: GPL-2.0-or-later
// Czech alphabetical order of titles.
#include "czech_order.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList sortedCzech(QStringList list) {
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return store::czechCompare(a, b) < 0;
    });
    return list;
}

TEST(CzechOrder, ChFollowsHAndCaronLettersFollowTheirBase) {
    const QStringList expected = {
        QStringLiteral("Cesta"), QStringLiteral("Cyklus"), QStringLiteral("Čas"), QStringLiteral("Dům"),
        QStringLiteral("Hra"), QStringLiteral("Hýbla"), QStringLiteral("Chyba"), QStringLiteral("Ivan"),
        QStringLiteral("Rok"), QStringLiteral("Řeka"), QStringLiteral("Sova"), QStringLiteral("Šum"),
        QStringLiteral("Zima"), QStringLiteral("Žena")};
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    EXPECT_EQ(sortedCzech(shuffled), expected);
}

TEST(CzechOrder, AccentsSortBesideTheirBaseLetter) {
    // á is the same letter as a: the rest of the word decides first.
    EXPECT_EQ(sortedCzech({QStringLiteral("Ábel"), QStringLiteral("Abeceda"), QStringLiteral("Abrahám")}),
              (QStringList{QStringLiteral("Abeceda"), QStringLiteral("Ábel"), QStringLiteral("Abrahám")}));
    // Only between otherwise equal words does the accent count.
    EXPECT_LT(store::czechCompare(QStringLiteral("Dira"), QStringLiteral("Díra")), 0);
    EXPECT_LT(store::czechCompare(QStringLiteral("Díra"), QStringLiteral("Dirb")), 0);
}

TEST(CzechOrder, CaseDecidesLastAndBlanksComeFirst) {
    EXPECT_LT(store::czechCompare(QStringLiteral("ano"), QStringLiteral("Ano")), 0);
    EXPECT_LT(store::czechCompare(QStringLiteral("Ano"), QStringLiteral("anoda")), 0);
    EXPECT_LT(store::czechCompare(QStringLiteral("Muž a žena"), QStringLiteral("Mužík")), 0);
    EXPECT_LT(store::czechCompare(QStringLiteral("2001"), QStringLiteral("Alien")), 0);
    EXPECT_EQ(store::czechCompare(QStringLiteral("CHATA"), QStringLiteral("CHATA")), 0);
    EXPECT_GT(store::czechCompare(QStringLiteral("CHATA"), QStringLiteral("HUSA")), 0);
}

} // namespace
