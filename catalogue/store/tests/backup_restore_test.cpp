// SPDX-License-Identifier: GPL-2.0-or-later
// Restore: the backup comes back whole, the old state is backed up first,
// other programs see the change, refusals change nothing, and a restore
// killed before any of its file changes leaves the old or the new catalogue.
#include "backup_fixture.h"

#include "backup_restore.h"
#include "backup_snapshot.h"
#include "backup_write.h"
#include "folder_lock.h"
#include "raw_column.h"
#include "store_error.h"
#include "table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>

using namespace store::backup;

namespace {

// Checks restoreCatalogue from four sides: the content it brings back, what a program with open
// tables sees, refusals, and a kill at each file change in turn. SetUp backs up the fixture's
// catalogue and then alters all five files, so the backup and the present state differ everywhere.
// The tests compare dump() texts taken before and after, and entries() shows whether a journal,
// lock or temporary file stayed behind.
const QStringList kCatalogueFiles{"lang.lst", "pujcovna.db", "quality.db", "vidrolfm.db", "zanr.db"};
// The list above stands in name order, the order entries() returns, so the two strings can be
// compared directly.
const std::string kOnlyCatalogueFiles = kCatalogueFiles.join("\n").toStdString();

class RestoreTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        {
            // The inner block ends the snapshot before changeEverything writes to the same files;
            // a commit by another connection has to wait while a copy is being made.
            CatalogueSnapshot snapshot(catalogue());
            backup_ = writeBackup(snapshot, root(), Kind::Manual, at(4))->backup.path;
        }
        changeEverything(catalogue());
    }
    // Changes each of the five files, the film table's layout too.
    static void changeEverything(const QString& folder)
    {
        // The extra column and index make the restore bring back the table's layout as well as its
        // rows.
        sql(folder, "vidrolfm.db",
            "DELETE FROM vidrolfm WHERE CisloCD IN (2, 4); UPDATE vidrolfm SET Pozn = 'změněno' WHERE CisloCD = 6;"
            "ALTER TABLE vidrolfm ADD COLUMN Hodnoceni INTEGER; CREATE INDEX Index_Hodnoceni ON vidrolfm (Hodnoceni)");
        // Two films went and three come, so the changed catalogue holds 12 - 2 + 3 = 13.
        addFilms(folder, 20, 3);
        sql(folder, "pujcovna.db", "INSERT INTO pujcovna VALUES (6, '2027-01-03', 'Eva')");
        sql(folder, "quality.db", "INSERT INTO quality VALUES (9, 'Nehratelná')");
        sql(folder, "zanr.db", "UPDATE zanr SET Barva = 255 WHERE Zanr = 'Komedie'");
        QFile languages(QDir(folder).filePath("lang.lst"));
        ASSERT_TRUE(languages.open(QIODevice::Append));
        languages.write("Esperanto\r\n");
    }

    QString backup_;
};

TEST_F(RestoreTest, TheBackupComesBackWholeAfterTheOldStateIsBackedUp)
{
    const std::string before = dump(catalogue());
    const std::string restored = dump(backup_);
    // Were the two states equal, the comparisons below would pass even if the restore did nothing.
    ASSERT_NE(before, restored);
    const RestoreResult result = restoreCatalogue(catalogue(), backup_, root(), at(5));
    EXPECT_EQ(dump(catalogue()), restored);
    EXPECT_EQ(entries(catalogue()), kOnlyCatalogueFiles) << "no note, journal or lock left";
    EXPECT_EQ(result.before.kind, Kind::BeforeRestore);
    EXPECT_EQ(QFileInfo(result.before.path).fileName(), "zaloha-2027-01-05-0930");
    EXPECT_EQ(dump(result.before.path), before);
    // The record numbers go on from the backup's counter.
    sql(catalogue(), "vidrolfm.db", "INSERT INTO vidrolfm (CisloCD) VALUES (99)");
    // Films 1 to 12 had IDs 1 to 12, and films 20 to 22 took 13 to 15 in the replaced catalogue.
    // The new row gets 13 only if the counter was restored too; the old counter would have given
    // 16.
    EXPECT_EQ(readRawColumn(QDir(catalogue()).filePath("vidrolfm.db"), "SELECT ID FROM vidrolfm WHERE CisloCD = 99")
                  .join(" ").toStdString(), "13");
}

TEST_F(RestoreTest, AnotherProgramOnTheFolderSeesTheRestoredTablesAndWritesOn)
{
    store::Table films(QDir(catalogue()).filePath("vidrolfm.db"));
    store::Table genres(QDir(catalogue()).filePath("zanr.db"));
    // Both tables are opened before the restore and stay open across it, as in a second running
    // program.
    films.open();
    genres.open();
    ASSERT_EQ(films.recordCount(), 13);
    restoreCatalogue(catalogue(), backup_, root(), at(5));
    EXPECT_TRUE(films.refreshIfChanged());
    EXPECT_EQ(films.recordCount(), 12);
    ASSERT_TRUE(films.locate("CisloCD", 6));
    EXPECT_EQ(films.field("Pozn").asString().toStdString(), "Obecná škola 6");
    EXPECT_TRUE(genres.refreshIfChanged());
    ASSERT_TRUE(genres.locate("Zanr", "Komedie"));
    // 255 is the colour changeEverything gave this genre, so any other value shows that the
    // restored row was read.
    EXPECT_NE(genres.field("Barva").asInteger(), 255);
    // Its edits go on after the tables were made anew.
    films.edit();
    films.field("Pozn").setAsString("po obnově");
    films.post();
    EXPECT_EQ(readRawColumn(QDir(catalogue()).filePath("vidrolfm.db"), "SELECT Pozn FROM vidrolfm WHERE CisloCD = 6")
                  .join(" ").toStdString(), "po obnově");
}

TEST_F(RestoreTest, RefusedRestoresChangeNothing)
{
    const QString copy = dir.filePath("kopie");
    struct Case {
        const char* name;
        // Runs just before the case's own restore, not when the array is built, so a case can undo
        // what the one before it set up.
        std::function<QString()> prepare;   // returns the backup folder to restore from
        const char* message;
        // Only the last case replaces this; it reports 1000 free bytes.
        FreeSpace space = diskFreeSpace;
    };
    const auto freshCopy = [&] {
        // Starts from an empty folder, since QFile::copy would not replace a file that an earlier
        // case damaged.
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        for (const QString& file : kCatalogueFiles)
            QFile::copy(QDir(backup_).filePath(file), QDir(copy).filePath(file));
        return copy;
    };
    // These two outlive the case that sets them, which ties the cases to their order: the folder
    // lock is released by the next case, and the open transaction is ended by the one after it. A
    // case inserted between them would run with the lock or the transaction still held.
    std::unique_ptr<store::FolderLock> restoring;
    sqlite3* holder = nullptr;
    const Case cases[] = {
        {"a file missing", [&] { freshCopy(); QFile::remove(QDir(copy).filePath("zanr.db")); return copy; },
         "chybí soubor „zanr.db“"},
        {"a damaged file",
         [&] {
             freshCopy();
             QFile file(QDir(copy).filePath("vidrolfm.db"));
             file.open(QIODevice::ReadWrite);
             // The first 4096 bytes, which include SQLite's file header, stay intact, so the file
             // still looks like a database and the damage has to be found further in.
             file.seek(4096);
             file.write(QByteArray(8192, '\xA5'));
             return copy;
         },
         "je poškozený"},
        {"a field missing",
         [&] { freshCopy(); sql(copy, "vidrolfm.db", "ALTER TABLE vidrolfm DROP COLUMN Stav"); return copy; }, "Stav"},
        {"the catalogue itself", [&] { return catalogue(); }, "je tento katalog, ne jeho záloha"},
        {"another restore running",
         [&] {
             restoring = std::make_unique<store::FolderLock>(catalogue());
             restoring->tryLock();
             return backup_;
         },
         "právě obnovuje ze zálohy jiný program"},
        {"another program writing",
         [&] {
             restoring.reset();
             sqlite3_open(QDir(catalogue()).filePath("pujcovna.db").toUtf8().constData(), &holder);
             sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO pujcovna VALUES (1, '2027-01-05', 'X')", nullptr,
                          nullptr, nullptr);
             return backup_;
         },
         "je uzamčen jiným programem"},
        {"no room for the backup of the present state",
         [&] {
             // Closing the connection rolls back the uncommitted loan and removes its journal, so
             // this case is refused for lack of room and not for a lock.
             sqlite3_close(holder);
             holder = nullptr;
             return backup_;
         },
         "Na disku není místo", [](const QString&) { return qint64(1000); }},
    };
    const std::string before = dump(catalogue());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString from = c.prepare();
        try {
            restoreCatalogue(catalogue(), from, root(), at(5), c.space);
            ADD_FAILURE() << "restored";
        } catch (const store::StoreError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
        // Readable even while holder has its transaction open: BEGIN IMMEDIATE shuts out other
        // writers, not readers, and the uncommitted row is invisible to them.
        EXPECT_EQ(dump(catalogue()), before);
        QStringList expected = kCatalogueFiles;
        // The journal belongs to holder's open transaction and not to the refused restore.
        if (holder)
            expected.append("pujcovna.db-journal");
        expected.sort();
        EXPECT_EQ(entries(catalogue()), expected.join("\n").toStdString());
    }
}

TEST_F(RestoreTest, KilledBeforeAnyFileChangeLeavesTheOldOrTheNewCatalogue)
{
    const QString work = QFileInfo(dir.filePath("pokus")).absoluteFilePath();
    const QString folder = work + "/katalog";
    const QString workRoot = work + "/zalohy";
    const std::string old = dump(catalogue());
    const std::string restored = dump(backup_);
    int killed = 0, leftOld = 0, leftNew = 0;
    // There is no upper bound: run number n is killed before the n-th file change, and the first
    // run that has fewer changes than that ends normally and leaves the loop.
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        // Each run needs the old state afresh, including an empty backup folder, because the
        // previous child may have got part of the way.
        QDir(work).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& file : kCatalogueFiles)
            ASSERT_TRUE(QFile::copy(QDir(catalogue()).filePath(file), QDir(folder).filePath(file)));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", HALT_BEFORE_CHANGE);
        environment.insert("KILL_AT", QString::number(at));
        // The canonical path is empty for a folder that does not exist, so this must come after
        // mkpath. The folder covers both the catalogue and its backups, so changes made while
        // backing up the old state are kill points too.
        environment.insert("KILL_UNDER", QFileInfo(work).canonicalFilePath());
        // A sanitizer runtime need not come first for this helper.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        child.setProcessEnvironment(environment);
        child.start(BACKUP_CHILD, {"restore", folder, backup_, workRoot});
        ASSERT_TRUE(child.waitForFinished(60000));
        // A killed child is reported as CrashExit. A normal exit means that no kill point was
        // left, and then the restore must be complete.
        if (child.exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
            EXPECT_EQ(dump(folder), restored);
            EXPECT_EQ(entries(folder), kOnlyCatalogueFiles);
            break;
        }
        ++killed;
        // Does what the next program on the folder would do after the kill; the state is judged
        // only after that.
        finishInterruptedRestore(folder);
        // Read-only, so a journal still to be rolled back fails it.
        const std::string state = dump(folder);
        // Left as the program left them, and not read by anyone: a journal
        // that never got its first page (no journal to SQLite), and the
        // temporary file of a lang.lst being written.
        static const QRegularExpression ignored("^(vidrolfm|pujcovna|quality|zanr)\\.db-journal$|^lang\\.lst\\.\\w{6}$");
        QStringList left = QString::fromStdString(entries(folder)).split("\n");
        left.removeIf([](const QString& name) { return ignored.match(name).hasMatch(); });
        EXPECT_EQ(left.join("\n").toStdString(), kOnlyCatalogueFiles);
        if (state == old) {
            ++leftOld;
        } else {
            ASSERT_EQ(state, restored) << "a mixture of the old and the new catalogue";
            ++leftNew;
            // The new catalogue is never in place without a backup of the old one.
            const QList<Backup> backups = listBackups(workRoot);
            // Checked only for the new state: a child killed early may not have finished its
            // backup, but then the old catalogue is still in place.
            ASSERT_EQ(backups.size(), 1);
            EXPECT_EQ(backups.first().kind, Kind::BeforeRestore);
            EXPECT_EQ(dump(backups.first().path), old);
        }
    }
    std::printf("restore killed at %d points: %d left the old catalogue, %d the new one\n", killed, leftOld, leftNew);
    // Both outcomes must occur, or the kill points did not reach across the change from old to
    // new. If the helper killed nothing, the first run would end normally and both counts would be
    // 0.
    EXPECT_GT(leftOld, 0);
    EXPECT_GT(leftNew, 0);
}

} // namespace
