// SPDX-License-Identifier: GPL-2.0-or-later
// A film table's export reads most values as they are stored, without the
// conversions of their fields; values stored in other forms (by another
// program or a hand-edited file) must still export as those conversions give
// them: the same bytes as the export of any other data set of the same rows.
#include "catalogue_files.h"
#include "film_export.h"
#include "query.h"
#include "table.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QByteArray exported(store::DataSet& films, ExportFormat format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeFilmExport(buffer, films, format);
    return buffer.data();
}

} // namespace

TEST(ExportStoredForms, OddlyStoredValuesExportAsTheirFieldsConvertThem)
{
    QTemporaryDir dir;
    store::catalogue::createCatalogue(dir.path());
    const QString file = QDir(dir.path()).filePath(store::catalogue::kFilmFile);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // Columns: CisloCD, TitulCZ, TitulEN, Delka, PocetCD, TitulkyCZ, DubbingCZ, Stereo, Dolby, Produkce.
    const char* rows[] = {
        "1, 'Ábel a kůň', 'Horse', '01:35:00', 1, 1, 0, NULL, 2, 'ČR'",   // as the program writes
        "' 12 ', 'Středník; a \"uvozovky\"', 42, '1:5', 2.0, 'ano', 'x', '1', 0, 'řádek\r\ndruhý'",
        "3.0, 'Znak ✓ a 😀 mimo kódování', x'C5BD6976C3BD', ' 01:05:07 ', '3', '0', 'true', 0.5, NULL, ''",
        "4, 'Dlouhý název, který se do padesáti znaků sloupce TXT rozhodně nevejde', NULL, '24:00:00', NULL, NULL, "
        "NULL, NULL, NULL, 'ÀÉÎ'",
        "5, 'x', 'y', 'abc', 'dvě', 1, 1, 1, 1, NULL",
    };
    for (const char* row : rows) {
        const QByteArray sql = QByteArray("INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN, Delka, PocetCD, TitulkyCZ, "
                                          "DubbingCZ, Stereo, Dolby, Produkce) VALUES (") + row + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << row;
    }
    sqlite3_close(db);

    store::Table table(file);
    table.setIndexName(QString());  // record-number order, as the query gives the rows
    table.open();
    store::Query query;
    query.setDirectory(dir.path());
    query.setSql("select * from vidrolfm");
    query.open();
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Txt}) {
        const QByteArray fromTable = exported(table, format);
        EXPECT_EQ(fromTable, exported(query, format)) << (format == ExportFormat::Csv ? "CSV" : "TXT");
        EXPECT_EQ(fromTable.count("\r\n"), 2 + 5 + 1);  // one line break inside a quoted value
    }
    // The ordinary row as the film table's own writes give it.
    EXPECT_TRUE(exported(table, ExportFormat::Csv).contains("\r\n1;\xC1" "bel a k\xF9\xF2;Horse;;1:35:00;1;;\xC8R;;;Ano;Ne;Ne;Ano;\r\n"));
}
