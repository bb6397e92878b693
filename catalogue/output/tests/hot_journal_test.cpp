// SPDX-License-Identifier: GPL-2.0-or-later
// A table file left by a writer killed in the middle of a transaction (changed
// pages in the file, a hot journal holding them as they were) is rolled back by
// whatever opens the catalogue first: the window, the command-line export or
// the import. A write-protected file or folder, which cannot be rolled back,
// says so.
#include "output_fixture.h"

#include "startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

namespace {

struct TableChange {
    const char* file;
    const char* rows;   // counts the rows, before and after
    const char* change; // touches enough pages to be written into the file before the commit
};

// Every change inserts 3000 rows, each with a text of at least 200 characters (100 zero bytes
// written in hex), so more than 600,000 bytes go through the page cache. Film numbers begin at 101
// and stay clear of the two films that SetUp writes. The first entry is the film table, which the
// command-line tests use through kChanges[0].
const TableChange kChanges[] = {
    {"vidrolfm.db", "SELECT count(*) FROM vidrolfm",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
     "INSERT INTO vidrolfm (CisloCD, TitulCZ) SELECT 100 + i, hex(zeroblob(100)) FROM n"},
    {"pujcovna.db", "SELECT count(*) FROM pujcovna",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
     "INSERT INTO pujcovna (CisloCD, Pujcenokomu) SELECT i, hex(zeroblob(100)) FROM n"},
    {"quality.db", "SELECT count(*) FROM quality",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
     "INSERT INTO quality (IDkvalita, Popis) SELECT 100 + i, hex(zeroblob(100)) FROM n"},
    {"zanr.db", "SELECT count(*) FROM zanr",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
     "INSERT INTO zanr (Zanr, Barva) SELECT 'Žánr ' || i || hex(zeroblob(100)), i FROM n"},
};

class HotJournalTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // Two films, the count that the command-line test expects after a rollback.
        writeCatalogue({{7, "Ábel", "Abel", "Komedie"}, {8, "Zámek", "Castle", "Drama"}});
    }

    // Returns -1 when the file can't be opened or read. The connection is read-only and so can't
    // roll back a journal itself: a file that is still waiting for recovery yields -1 instead of a
    // row count.
    static int rows(const QString& file, const char* sql)
    {
        sqlite3* db = nullptr;
        int count = -1;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return count;
    }

    // Copies the table file aside, runs the change there inside a transaction
    // whose pages spill into the file, and copies file and journal back as the
    // killed writer would have left them.
    void leaveHotJournal(const TableChange& change)
    {
        QTemporaryDir aside;
        const QString copy = aside.filePath(change.file);
        ASSERT_TRUE(QFile::copy(path(change.file), copy));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &db), SQLITE_OK);
        // With a cache of one page SQLite has to write changed pages into the file while the
        // transaction is still open. BEGIN has no matching COMMIT on purpose.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, change.change, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // QFile::copy does not overwrite an existing file, so the table file has to go first.
        QFile::remove(path(change.file));
        ASSERT_TRUE(QFile::copy(copy, path(change.file)));
        // Both copies are made while the transaction is open. Closing the connection rolls it back
        // and removes the journal, which would leave nothing to copy; done afterwards, it affects
        // the copy in the temporary folder alone.
        ASSERT_TRUE(QFile::copy(copy + "-journal", path(change.file) + QString("-journal")));
        sqlite3_close(db);
        QFile journal(path(change.file) + QString("-journal"));
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        // SQLite writes zeros at the start of the journal header and fills in the real bytes when
        // it syncs the journal, before pages go into the file. A journal still beginning with
        // zeros is ignored on opening, and the tests would then prove nothing.
        ASSERT_NE(journal.read(8), QByteArray(8, '\0')) << "the journal is synced: it is hot";
    }
};

TEST_F(HotJournalTest, TheWindowRollsBackAHotJournalOfEachTableFile)
{
    for (const TableChange& change : kChanges) {
        // Counted before the journal is put in place. Afterwards the same count shows that none of
        // the 3000 inserted rows stayed.
        const int before = rows(path(change.file), change.rows);
        leaveHotJournal(change);
        errors().clear();
        ASSERT_TRUE(startWindows()) << change.file << ": " << errors().join('\n').toStdString();
        EXPECT_TRUE(errors().isEmpty()) << change.file << ": " << errors().join('\n').toStdString();
        // Closes the tables, so that the count below and the next file's replacement don't meet a
        // connection that is still open.
        destroyCatalogueWindows();
        EXPECT_FALSE(QFile::exists(path(change.file) + QString("-journal"))) << change.file;
        EXPECT_EQ(rows(path(change.file), change.rows), before) << change.file;
    }
}

TEST_F(HotJournalTest, CommandLineExportAndImportRollItBackToo)
{
    QFile csv(path("one.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("\xC8\xEDslo CD;\xC8" "esk\xFD n\xE1zev filmu;Origin\xE1ln\xED n\xE1zev filmu;\x8E\xE1nr;D\xE9lka;Po\xE8" "et CD;"
              "Jazyk filmu;Produkce;Rok nato\xE8" "en\xED;Kvalita nahr\xE1vky;Titulky;Dubbing;Stereo;Dolby Surround;\r\n"
              "9;Po p\xE1" "du;;;;;;;;;Ne;Ne;Ne;Ne;\r\n");
    csv.close();
    // The film table gets a new hot journal before every run. The export and the dry run leave the
    // two films, and the real import makes three by adding CD 9. The dry run writes no film, yet
    // it still has to roll the journal back to read the table.
    const struct {
        QStringList arguments;
        int films;  // afterwards
    } runs[] = {{{"--export-csv", path("films.csv")}, 2}, {{"--import-csv", path("one.csv"), "--dry-run"}, 2},
                {{"--import-csv", path("one.csv")}, 3}};
    for (const auto& run : runs) {
        leaveHotJournal(kChanges[0]);
        QByteArray message;
        EXPECT_EQ(runProgram(run.arguments, &message), 0) << run.arguments.join(' ').toStdString() << ": "
                                                          << message.toStdString();
        EXPECT_EQ(rows(path("vidrolfm.db"), kChanges[0].rows), run.films) << run.arguments.join(' ').toStdString();
    }
}

TEST_F(HotJournalTest, AWriteProtectedFileOrFolderWithAHotJournalSaysItCannotBeRecovered)
{
    const auto protectFile = [this](const QString& file) { QFile::setPermissions(path(file), QFileDevice::ReadOwner); };
    // Without write permission on the folder the journal can't be removed, even though the table
    // file itself is writable. Read and execute remain, so the files can still be found and
    // opened.
    const auto protectFolder = [this](const QString&) {
        QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    };
    // Restores folder and file together, whichever of the two was protected, so one call fits both
    // cases.
    const auto release = [this](const QString& file) {
        QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    const QString cannot = QString::fromUtf8("nelze obnovit po přerušeném zápisu, protože je jen pro čtení");
    for (const TableChange& change : kChanges) {
        // The two lambdas have different types; wrapping them in std::function gives the list a
        // common element type. Every table file is thus tried with a protected file and then with
        // a protected folder.
        for (const auto& protect : {std::function<void(const QString&)>(protectFile), std::function<void(const QString&)>(protectFolder)}) {
            leaveHotJournal(change);
            protect(change.file);
            errors().clear();
            EXPECT_FALSE(startWindows()) << change.file;
            // Exactly one message is expected, naming the file in Czech quotation marks, so a
            // failed start must not report the same file twice or go on to others.
            ASSERT_EQ(errors().size(), 1) << change.file << ": " << errors().join('\n').toStdString();
            EXPECT_TRUE(errors().first().contains(QString("„%1“").arg(change.file)) && errors().first().contains(cannot))
                << errors().first().toStdString();
            destroyCatalogueWindows();
            release(change.file);
            // Writable again, the next start rolls it back.
            ASSERT_TRUE(startWindows()) << change.file << ": " << errors().join('\n').toStdString();
            destroyCatalogueWindows();
        }
    }
    leaveHotJournal(kChanges[0]);
    protectFile(kChanges[0].file);
    QByteArray message;
    // The command line fails with code 1 and the same wording on standard error that the window
    // shows.
    EXPECT_EQ(runProgram({"--export-csv", path("films.csv")}, &message), 1);
    EXPECT_TRUE(QString::fromUtf8(message).contains(cannot)) << message.toStdString();
    release(kChanges[0].file);
}

} // namespace
