// SPDX-License-Identifier: GPL-2.0-or-later
// The sample catalogue: complete, consistent and readable by the store.
#include "query.h"
#include "sample_catalogue.h"
#include "store_error.h"
#include "table.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SampleCatalogue, FilmsLoansAndGenresAgree) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sample"));
    const QDate today(2025, 3, 1);
    const auto summary = store::sample::writeSampleCatalogue(folder, today);
    EXPECT_GE(summary.films, 200);
    EXPECT_GT(summary.lent, 10);
    EXPECT_GT(summary.loans, summary.lent);
    EXPECT_THROW(store::sample::writeSampleCatalogue(folder, today), store::StoreError);

    store::Table films(QDir(folder).filePath(QStringLiteral("vidrolfm.db")));
    films.setIndexName(QStringLiteral("Index_CD"));
    films.open();
    store::Table genres(QDir(folder).filePath(QStringLiteral("zanr.db")));
    genres.setIndexFieldNames(QStringLiteral("Zanr"));
    genres.open();
    ASSERT_EQ(films.recordCount(), summary.films);
    int lent = 0;
    for (int i = 0; i < films.recordCount(); ++i) {
        films.setRecNo(i);
        EXPECT_EQ(films.field(QStringLiteral("CisloCD")).asInteger(), i + 1);  // numbers 1..N
        EXPECT_FALSE(films.field(QStringLiteral("TitulCZ")).isNull());
        EXPECT_FALSE(films.field(QStringLiteral("TitulEN")).isNull());
        EXPECT_TRUE(genres.locate(QStringLiteral("Zanr"), films.field(QStringLiteral("Zanr")).asString()));
        QString stav;
        for (const auto& [flag, piece] : {std::pair{"TitulkyCZ", "{titulky} "}, std::pair{"DubbingCZ", "{dubbing} "},
                                          std::pair{"Stereo", "{stereo} "}, std::pair{"Dolby", "{dolby} "}})
            if (films.field(QString::fromLatin1(flag)).asBoolean())
                stav += QString::fromLatin1(piece);
        EXPECT_EQ(films.field(QStringLiteral("Stav")).asString(), stav);

        if (films.field(QStringLiteral("Pujcenokomu")).isNull())
            continue;
        ++lent;
        // The running loan is the newest row of the film's log.
        store::Query history;
        history.setDirectory(folder);
        history.setSql(QStringLiteral("select * from pujcovna where cislocd=(%1) order by DatumPujceni desc")
                           .arg(films.field(QStringLiteral("CisloCD")).asString()));
        history.open();
        ASSERT_GT(history.recordCount(), 0);
        EXPECT_EQ(history.field(QStringLiteral("Pujcenokomu")).asString(), films.field(QStringLiteral("Pujcenokomu")).asString());
        EXPECT_EQ(history.field(QStringLiteral("DatumPujceni")).asDate(), films.field(QStringLiteral("Pujcenokdy")).asDate());
        EXPECT_LT(films.field(QStringLiteral("Pujcenokdy")).asDate(), today);
    }
    EXPECT_EQ(lent, summary.lent);
}

} // namespace
