// SPDX-License-Identifier: GPL-2.0-or-later
// Catalogue writing and file reading for the output tests.
#include "output_fixture.h"

#include "catalogue_files.h"
#include "table.h"

#include <QFile>
#include <QProcess>
#include <sqlite3.h>

// Builds a film catalogue in the test folder and gives tests their ways to act on it from outside
// the windows. Films go in through the table layer in list order, while raw SQL bypasses that
// layer and changes the table file directly. A separate process can be run with the same folder as
// its working directory, and output files are read back as bytes.
void OutputFixture::writeCatalogue(const QList<Film>& films)
{
    store::catalogue::createCatalogue(folder_.path());
    store::Table table("vidrolfm.db");
    table.open();
    // An unset optional leaves the field untouched, while false is written as false, so "unknown"
    // and "no" stay distinct in the record.
    const auto setFlag = [&table](const char* field, std::optional<bool> value) {
        if (value)
            table.field(field).setAsBoolean(*value);
    };
    for (const Film& film : films) {
        table.append();
        table.field("CisloCD").setAsInteger(film.cd);
        table.field("TitulCZ").setAsString(film.titleCz);
        table.field("TitulEN").setAsString(film.titleEn);
        table.field("Zanr").setAsString(film.genre);
        if (film.length.isValid())
            table.field("Delka").setAsTime(film.length);
        if (film.cds)
            table.field("PocetCD").setAsInteger(film.cds);
        table.field("Jazykfilmu").setAsString(film.language);
        table.field("Produkce").setAsString(film.production);
        if (film.year)
            table.field("Roknatoceni").setAsInteger(film.year);
        if (film.quality)
            table.field("Kvalitafilmu").setAsInteger(film.quality);
        setFlag("TitulkyCZ", film.subtitles);
        setFlag("DubbingCZ", film.dubbing);
        setFlag("Stereo", film.stereo);
        setFlag("Dolby", film.dolby);
        table.field("Pujcenokomu").setAsString(film.borrower);
        if (film.lentOn.isValid())
            table.field("Pujcenokdy").setAsDate(film.lentOn);
        table.field("Pozn").setAsString(film.notes);
        table.post();
    }
}

QByteArray OutputFixture::readFile(const QString& path)
{
    QFile file(path);
    // The marker makes a comparison fail with readable text when the file can't be opened; an
    // empty file gives an empty array instead.
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

int OutputFixture::runProgram(const QStringList& arguments, QByteArray* standardError)
{
    QProcess process;
    process.setWorkingDirectory(folder_.path());
    process.start(VIDROLA_PROGRAM, arguments);
    // A timeout is recorded as a failure but does not return, so the lines below still run.
    EXPECT_TRUE(process.waitForFinished(60000));
    if (standardError)
        *standardError = process.readAllStandardError();
    return process.exitCode();
}

void OutputFixture::rawSql(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves just this function, so the calling test goes on after a failed open.
    ASSERT_EQ(sqlite3_open(path(file).toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    // One call can run several statements separated by semicolons. The message is streamed only on
    // failure, when SQLite has set it; on success it stays null, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}
