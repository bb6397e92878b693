// SPDX-License-Identifier: GPL-2.0-or-later
// A new catalogue: its files, plain storage readable by other tools, the
// starting data and the language list.
#include "catalogue_fixture.h"
#include "catalogue_files.h"
#include "store_error.h"
#include "text1250.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

using store::StoreError;

namespace {

class CatalogueFiles : public CatalogueFixture {};

TEST_F(CatalogueFiles, NewCatalogueHasTheFourTablesAndTheLanguageList) {
    for (const char* file : {"vidrolfm.db", "pujcovna.db", "quality.db", "zanr.db", "lang.lst"})
        EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(file)))) << file;
    auto films = filmTable();
    EXPECT_TRUE(films->isEmpty());
    EXPECT_EQ(films->indexNames(), (QStringList{QStringLiteral("Index_CD"), QStringLiteral("Index_Titul")}));
    QStringList names;
    for (const store::FieldDef& f : films->fieldDefs())
        names << f.name;
    EXPECT_EQ(names.join(QLatin1Char(',')),
              QStringLiteral("ID,CisloCD,TitulCZ,TitulEN,Delka,Zanr,Jazykfilmu,Roknatoceni,Produkce,Kvalitafilmu,"
                             "PocetCD,TitulkyCZ,DubbingCZ,Stereo,Dolby,Stav,Pozn,Pujcenokomu,Pujcenokdy"));
    EXPECT_GE(rawColumn(QStringLiteral("zanr.db"), QStringLiteral("SELECT count(*) FROM zanr")).first().toInt(), 10);
    EXPECT_EQ(rawColumn(QStringLiteral("quality.db"), QStringLiteral("SELECT IDkvalita FROM quality ORDER BY 1")),
              (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(CatalogueFiles, ValuesAreStoredPlainlyForOtherTools) {
    auto films = filmTable();
    films->append();
    films->field(QStringLiteral("CisloCD")).setAsString(QStringLiteral("12"));
    films->field(QStringLiteral("TitulCZ")).setAsString(QStringLiteral("Pelíšky"));
    films->field(QStringLiteral("Delka")).setAsString(QStringLiteral("1:55"));
    films->field(QStringLiteral("Stereo")).setAsBoolean(true);
    films->field(QStringLiteral("Dolby")).setAsBoolean(false);
    films->field(QStringLiteral("Pujcenokdy")).setAsString(QStringLiteral("7.6.2024"));
    films->post();
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral(
                  "SELECT typeof(ID)||','||typeof(CisloCD)||','||CisloCD||','||TitulCZ||','||Delka||','||"
                  "Stereo||','||Dolby||','||typeof(TitulkyCZ)||','||Pujcenokdy||','||typeof(Pujcenokomu) FROM vidrolfm")),
              QStringList{QStringLiteral("integer,integer,12,Pelíšky,01:55:00,1,0,null,2024-06-07,null")});
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT sql FROM sqlite_master WHERE name='vidrolfm'")).first(),
              QStringLiteral("CREATE TABLE \"vidrolfm\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"CisloCD\" INTEGER, "
                             "\"TitulCZ\" TEXT, \"TitulEN\" TEXT, \"Delka\" TIME, \"Zanr\" TEXT, \"Jazykfilmu\" TEXT, "
                             "\"Roknatoceni\" TEXT, \"Produkce\" TEXT, \"Kvalitafilmu\" INTEGER, \"PocetCD\" INTEGER, "
                             "\"TitulkyCZ\" BOOLEAN, \"DubbingCZ\" BOOLEAN, \"Stereo\" BOOLEAN, \"Dolby\" BOOLEAN, "
                             "\"Stav\" TEXT, \"Pozn\" TEXT, \"Pujcenokomu\" TEXT, \"Pujcenokdy\" DATE)"));
}

TEST_F(CatalogueFiles, RowsWrittenByOtherToolsAreRead) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path(QStringLiteral("vidrolfm.db")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO vidrolfm (CisloCD, TitulCZ, Delka, Stereo) VALUES (5, 'Ruční', '02:10:00', 1)",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto films = filmTable();
    EXPECT_EQ(films->field(QStringLiteral("Delka")).asString(), QStringLiteral("2:10:00"));
    EXPECT_TRUE(films->field(QStringLiteral("Stereo")).asBoolean());
}

TEST_F(CatalogueFiles, ExistingCatalogueIsNeverOverwritten) {
    auto films = filmTable({{1, QStringLiteral("A")}});
    films->close();
    EXPECT_THROW(store::catalogue::createCatalogue(dir.path()), StoreError);
    EXPECT_EQ(rawColumn(QStringLiteral("vidrolfm.db"), QStringLiteral("SELECT count(*) FROM vidrolfm")),
              QStringList{QStringLiteral("1")});
}

TEST_F(CatalogueFiles, LanguageListIsWindows1250WithCrLf) {
    QFile file(path(QStringLiteral("lang.lst")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xC8" "e\x9Atina\r\n")));  // Čeština
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n\r\n"));
    EXPECT_EQ(store::catalogue::readLanguageList(file.fileName()), store::catalogue::startingLanguages());

    const QString other = path(QStringLiteral("jine.lst"));
    store::catalogue::writeLanguageList(other, {});
    EXPECT_EQ(QFile(other).size(), 0);
    EXPECT_TRUE(store::catalogue::readLanguageList(other).isEmpty());
    EXPECT_THROW(store::catalogue::readLanguageList(path(QStringLiteral("neni.lst"))), StoreError);
    EXPECT_THROW(store::catalogue::writeLanguageList(other, {QStringLiteral("日本語")}), StoreError);
}

TEST_F(CatalogueFiles, LanguageListOverTheLimitIsRefusedUnread) {
    const QString big = path(QStringLiteral("velky.lst"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(store::catalogue::kLargestLanguageList - 2, 'x') + "\r\n");
    file.close();
    EXPECT_EQ(store::catalogue::readLanguageList(big).size(), 1);  // exactly at the limit
    ASSERT_TRUE(file.resize(store::catalogue::kLargestLanguageList + 1));
    try {
        store::catalogue::readLanguageList(big);
        ADD_FAILURE() << "a list over the limit was read";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Soubor „velky.lst“ nelze přečíst: je větší než 1 MiB"));
    }
}

} // namespace
