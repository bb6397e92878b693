// SPDX-License-Identifier: GPL-2.0-or-later
// Backups: a copy is the whole catalogue at one moment, also while another
// program lends; automatic ones rotate; a full disk is told, never filled.
#include "backup_fixture.h"

#include "backup_restore.h"
#include "backup_snapshot.h"
#include "backup_write.h"
#include "catalogue_schema.h"
#include "raw_column.h"
#include "registry_file.h"
#include "store_error.h"
#include "table.h"
#include "window_settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <csignal>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

using namespace store::backup;

namespace {

// Checks writeBackup for whole copies, rotation, disk space and clean failure, and backupRoot for
// the folder it chooses. backUp takes a new snapshot for each backup and releases it on return, so
// later changes to the catalogue are not held up; an empty result means that no backup was due.
// Two tests run a second process beside the copying, and loansOfCd1 reads the log as an outsider
// to see how far the lending one has got. Times are passed in, which makes the folder names
// predictable.
class BackupWriteTest : public BackupFixture {
protected:
    std::optional<WrittenBackup> backUp(Kind kind, const QDateTime& now, const FreeSpace& space = diskFreeSpace) {
        CatalogueSnapshot snapshot(catalogue());
        return writeBackup(snapshot, root(), kind, now, space);
    }
    // As another program reads the log while the lending one writes it.
    static int loansOfCd1(const QString& folder) {
        sqlite3* db = nullptr;
        // Stays -1 if the file cannot be opened or read in time. The waiting loop takes that as no
        // progress and asks again.
        int rows = -1;
        if (sqlite3_open_v2(QDir(folder).filePath("pujcovna.db").toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            sqlite3_stmt* count = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pujcovna WHERE CisloCD = 1", -1, &count, nullptr) == SQLITE_OK
                && sqlite3_step(count) == SQLITE_ROW)
                rows = sqlite3_column_int(count, 0);
            // Must come before sqlite3_close, which refuses to close a connection with an
            // unfinalized statement. If preparing failed, count is null and this does nothing.
            sqlite3_finalize(count);
        }
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(BackupWriteTest, BackupIsTheWholeCatalogueInAFolderOfItsOwnThatOpensAsOne)
{
    const std::optional<WrittenBackup> written = backUp(Kind::Manual, at(4));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->backup.path.toStdString(), QDir(root()).filePath("zaloha-2027-01-04-0930").toStdString());
    EXPECT_EQ(dump(written->backup.path), dump(catalogue()));
    for (const char* file : {"vidrolfm.db", "pujcovna.db", "quality.db", "zanr.db"}) {
        store::Table table(QDir(written->backup.path).filePath(file));
        store::catalogue::openCatalogueTable(table);
        EXPECT_GT(table.recordCount(), 0) << file;
    }
    // Nothing but finished backups in the folder.
    EXPECT_EQ(entries(root()), "zaloha-2027-01-04-0930");
}

TEST_F(BackupWriteTest, CopiesTakenWhileAnotherProgramLendsHoldFilmAndLogInStep)
{
    // A film file of some size takes a while to copy: a copy made file by file
    // would see loans committed between two of its files.
    addFilms(catalogue(), 100, 3000);
    QProcess writer;
    writer.start(LOAN_WRITER_CHILD, {catalogue()});
    ASSERT_TRUE(writer.waitForStarted());
    const auto waitForLoansBeyond = [&](int loans) {
        QElapsedTimer waited;
        waited.start();
        // Gives up after 20 seconds without failing the test itself. A stalled writer shows later:
        // its state is checked before each copy, and a repeated loan count leaves fewer than 15
        // values in loansSeen.
        while (loansOfCd1(catalogue()) <= loans && waited.elapsed() < 20000)
            QThread::msleep(1);
    };
    waitForLoansBeyond(0);

    QSet<int> loansSeen;
    for (int copy = 0; copy < 15; ++copy) {
        ASSERT_EQ(writer.state(), QProcess::Running) << "the lending program stopped";
        // The same time is used for all copies; the name is free again because each folder is
        // removed at the end of its round.
        const std::optional<WrittenBackup> written = backUp(Kind::Manual, at(4));
        ASSERT_TRUE(written);
        const QString folder = written->backup.path;
        EXPECT_NO_THROW(checkBackupFolder(folder));
        for (const char* file : {"vidrolfm.db", "pujcovna.db", "quality.db", "zanr.db"})
            EXPECT_EQ(readRawColumn(QDir(folder).filePath(file), "PRAGMA integrity_check").join(" ").toStdString(), "ok");

        // Loans 1 .. L in order, and the film holding loan L's date (and
        // borrower, while lent).
        const QStringList log = readRawColumn(QDir(folder).filePath("pujcovna.db"),
                                              "SELECT DatumPujceni || ' ' || Pujcenokomu FROM pujcovna "
                                              "WHERE CisloCD = 1 ORDER BY rowid");
        const int loans = int(log.size());
        // Loan n is dated n days after 2000-01-01 and goes to borrower Bn, so the log must begin
        // "2000-01-02 B1", "2000-01-03 B2". A missing, doubled or misplaced row breaks the match
        // at its position.
        for (int n = 1; n <= loans; ++n)
            ASSERT_EQ(log[n - 1].toStdString(), (QDate(2000, 1, 1).addDays(n).toString(Qt::ISODate) + QString(" B%1").arg(n)).toStdString())
                << "copy " << copy;
        const QStringList film = readRawColumn(QDir(folder).filePath("vidrolfm.db"),
                                               "SELECT coalesce(Pujcenokdy, '') || '|' || coalesce(Pujcenokomu, '') "
                                               "FROM vidrolfm WHERE CisloCD = 1");
        const QString date = loans ? QDate(2000, 1, 1).addDays(loans).toString(Qt::ISODate) : QString();
        // With two loans in the log the film must read "2000-01-03|B2" while lent, or
        // "2000-01-03|" once returned. "2000-01-04|B3" would mean that the film file was copied
        // after a loan the log copy lacks.
        EXPECT_TRUE(film == QStringList{date + "|"} || film == QStringList{date + QString("|B%1").arg(loans)})
            << "copy " << copy << " with " << loans << " loans: " << film.join(" ").toStdString();
        loansSeen.insert(loans);
        removeFolder(folder);
        waitForLoansBeyond(loans);
    }
    writer.kill();
    writer.waitForFinished();
    EXPECT_EQ(loansSeen.size(), 15) << "every copy was taken after further loans";
}

TEST_F(BackupWriteTest, AnotherProgramsLoanWaitsForTheCopySoTheCopyHoldsItWholeOrNot)
{
    // The backup stops when the film file is copied and the log file is next.
    ASSERT_TRUE(QDir().mkpath(root()));
    QProcess backup;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", HALT_BEFORE_CHANGE);
    environment.insert("STOP_BEFORE", "pujcovna.db");
    // The backup folder was created above because a missing folder has no canonical path. Only
    // this folder is named, so the catalogue's own pujcovna.db does not trigger the stop.
    environment.insert("KILL_UNDER", QFileInfo(root()).canonicalFilePath());
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    backup.setProcessEnvironment(environment);
    backup.start(BACKUP_CHILD, {"backup", catalogue(), root()});
    ASSERT_TRUE(backup.waitForStarted());
    const auto stopped = [&backup] {
        QFile stat(QString("/proc/%1/stat").arg(backup.processId()));
        // The stat line reads "pid (command) state ...". Splitting at the closing bracket skips a
        // command name that may contain spaces, and T is the state of a process stopped by a
        // signal.
        return stat.open(QIODevice::ReadOnly) && stat.readAll().split(')').value(1).trimmed().startsWith('T');
    };
    QElapsedTimer waited;
    waited.start();
    while (!stopped() && waited.elapsed() < 20000)
        QThread::msleep(1);
    ASSERT_TRUE(stopped());

    // A loan as the program writes it: film and log row in one transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(catalogue()).filePath("vidrolfm.db").toUtf8().constData(), &other), SQLITE_OK);
    const auto exec = [other](const QString& sql) { return sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr); };
    // Attaching the log file lets one transaction span both files, so the loan is committed to
    // both or to neither.
    ASSERT_EQ(exec("ATTACH DATABASE '" + QDir(catalogue()).filePath("pujcovna.db") + "' AS joint"), SQLITE_OK);
    // These statements succeed although the backup is reading: in SQLite's rollback mode a writer
    // can prepare its changes beside readers and needs them gone only to commit.
    ASSERT_EQ(exec("BEGIN; UPDATE vidrolfm SET Pujcenokomu = 'Eva', Pujcenokdy = '2027-01-05' WHERE CisloCD = 1;"
                   "INSERT INTO joint.pujcovna VALUES (1, '2027-01-05', 'Eva')"),
              SQLITE_OK);
    // No busy timeout is set yet, so the refusal comes at once instead of after a wait. A COMMIT
    // that returns SQLITE_BUSY leaves the transaction open, which is why the same loan can be
    // committed below.
    EXPECT_EQ(exec("COMMIT"), SQLITE_BUSY) << "the loan went in while the copy was half made";
    kill(backup.processId(), SIGCONT);
    ASSERT_TRUE(backup.waitForFinished(20000));
    EXPECT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
    // Set only now, to give the resumed backup's last locks time to go.
    sqlite3_busy_timeout(other, 5000);
    EXPECT_EQ(exec("COMMIT"), SQLITE_OK);
    sqlite3_close(other);

    const QString copy = listBackups(root()).value(0).path;
    // The copy has neither half of the loan: no log row for CD 1, and no borrower in the film
    // file, which was copied before the stop.
    EXPECT_EQ(readRawColumn(QDir(copy).filePath("pujcovna.db"), "SELECT count(*) FROM pujcovna WHERE CisloCD = 1")
                  .join("").toStdString(), "0");
    EXPECT_EQ(readRawColumn(QDir(copy).filePath("vidrolfm.db"), "SELECT quote(Pujcenokomu) FROM vidrolfm WHERE CisloCD = 1")
                  .join("").toStdString(), "NULL");
}

TEST_F(BackupWriteTest, AutomaticBackupsKeepTheLastTenDailyAndFiveBeforeChange)
{
    struct Step {
        Kind kind;
        QDateTime now;
        bool written;
    };
    // Manual backups count towards neither limit, so these two must survive all that follows
    // although they are among the oldest.
    QList<Step> steps{{Kind::Manual, at(1, 7, 0), true}, {Kind::Manual, at(2, 7, 0), true}};
    for (int day = 1; day <= 12; ++day) {
        steps.append({Kind::Daily, at(day, 8, 0), true});
        steps.append({Kind::Daily, at(day, 18, 0), false});   // a second start that day
    }
    const Kind changes[] = {Kind::BeforeImport, Kind::BeforeMassLending, Kind::BeforeRestore};
    // The three kinds take turns and share one limit of five. The times run 10:00 to 10:05 with
    // 10:05 twice, so the first two go, 10:02 to 10:05 stay, and the seventh gets the suffix "-2".
    for (int i = 0; i < 7; ++i)
        steps.append({changes[i % 3], at(12, 10, std::min(i, 5)), true});   // the last two in one minute
    for (const Step& step : steps)
        EXPECT_EQ(backUp(step.kind, step.now).has_value(), step.written) << step.now.toString().toStdString();

    QStringList expected{"zaloha-2027-01-01-0700", "zaloha-2027-01-02-0700"};
    // Twelve daily backups were written and ten are kept, so days 1 and 2 are gone.
    for (int day = 3; day <= 12; ++day)
        expected << QString("zaloha-2027-01-%1-0800").arg(day, 2, 10, QChar('0'));
    expected << "zaloha-2027-01-12-1002" << "zaloha-2027-01-12-1003" << "zaloha-2027-01-12-1004"
             << "zaloha-2027-01-12-1005" << "zaloha-2027-01-12-1005-2";
    EXPECT_EQ(backupNames(root()), expected.join("\n").toStdString());
    EXPECT_TRUE(hasDailyBackup(root(), at(12).date()));
    EXPECT_FALSE(hasDailyBackup(root(), at(13).date()));
}

TEST_F(BackupWriteTest, AFullDiskRemovesTheOldestAutomaticBackupsOrRefusesClearly)
{
    // Oldest first: manual, daily, daily, before import.
    backUp(Kind::Manual, at(1));
    backUp(Kind::Daily, at(2));
    backUp(Kind::Daily, at(3));
    backUp(Kind::BeforeImport, at(3, 12));
    const std::string before = backupNames(root());
    // The catalogue does not change in this test, so the size of one backup serves for all of
    // them.
    const qint64 copy = folderBytes(listBackups(root()).last().path);
    // Room for a copy: itself and as much again, at least 16 MiB.
    const qint64 needed = copy + 16 * 1024 * 1024;

    struct Case {
        const char* name;
        qint64 free;
        QStringList removed;
        bool refused;
    };
    const Case cases[] = {
        {"room enough", needed, {}, false},
        {"two copies short", needed - copy - copy / 2, {"zaloha-2027-01-02-0930", "zaloha-2027-01-03-0930"}, false},
        {"more short than automatic backups hold", needed - 4 * copy, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same four backups, written at the same times, so their names
        // match those in before.
        removeFolder(root());
        backUp(Kind::Manual, at(1));
        backUp(Kind::Daily, at(2));
        backUp(Kind::Daily, at(3));
        backUp(Kind::BeforeImport, at(3, 12));
        // Gives the same number however often it is asked, so a writer that merely asked again
        // after each removal would never see the room it had gained.
        const FreeSpace space = [&c](const QString&) { return c.free; };
        if (c.refused) {
            try {
                backUp(Kind::Manual, at(4), space);
                ADD_FAILURE() << "written";
            } catch (const store::StoreError& error) {
                EXPECT_TRUE(error.message().startsWith("Na disku není místo pro zálohu katalogu")) << error.message().toStdString();
                EXPECT_TRUE(error.message().contains("Složka záloh"));
            }
            EXPECT_EQ(backupNames(root()), before);
            continue;
        }
        const std::optional<WrittenBackup> written = backUp(Kind::Manual, at(4), space);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->removedForSpace.join(" ").toStdString(), c.removed.join(" ").toStdString());
        QStringList left = QString::fromStdString(before).split("\n");
        for (const QString& name : c.removed)
            left.removeOne(name);
        EXPECT_EQ(backupNames(root()), (left + QStringList{"zaloha-2027-01-04-0930"}).join("\n").toStdString());
    }
}

TEST_F(BackupWriteTest, ACopyThatFailsLeavesNothingBehind)
{
    addFilms(catalogue(), 100, 500);
    // The file must be well above the 32 KiB limit set below, so that writing fails in the middle
    // of the copy and not after it.
    ASSERT_GT(QFileInfo(QDir(catalogue()).filePath("vidrolfm.db")).size(), 64 * 1024);
    // The file-size limit fails the copy's writes half-way, as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    // Only the soft limit is lowered, so the process can raise it again itself. With SIGXFSZ
    // ignored, a write beyond the limit returns an error instead of ending the test program.
    limit.rlim_cur = 32 * 1024;
    std::optional<QString> message;
    {
        // Taken before the limit applies, so that only the writing of the copy can run into it.
        CatalogueSnapshot snapshot(catalogue());
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            writeBackup(snapshot, root(), Kind::Manual, at(4));
        } catch (const store::StoreError& error) {
            message = error.message();
        }
        // Lifted before any expectation is checked, as the limit holds for every file this process
        // writes, redirected test output included.
        setrlimit(RLIMIT_FSIZE, &previous);
    }
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->startsWith("Zálohu katalogu nelze uložit do složky " + QDir::toNativeSeparators(root())))
        << message->toStdString();
    // Hidden entries are listed too, so a half-written folder under a temporary name would show.
    EXPECT_EQ(entries(root()), "");
}

TEST_F(BackupWriteTest, EachCatalogueHasItsOwnBackupFolderWhichTheSettingsMove)
{
    // Points the data and settings folders into the temporary directory, so the test does not
    // touch those of the user running it.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    // Both catalogue folders are named "katalog", so the part after "katalog-" has to tell their
    // backup folders apart.
    const QString other = dir.filePath("jinde/katalog");
    ASSERT_TRUE(QDir().mkpath(other));
    const QString first = backupRoot(catalogue());
    const QString second = backupRoot(other);
    EXPECT_NE(first.toStdString(), second.toStdString());
    for (const QString& path : {first, second}) {
        EXPECT_EQ(QFileInfo(path).absolutePath().toStdString(), dir.filePath("data/vidrola/zalohy").toStdString());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("katalog-")) << path.toStdString();
    }

    store::RegistryFile settings;
    ASSERT_TRUE(settings.openKey(store::settings::kKeyPath, true));
    settings.writeString(kBackupFolderValue, dir.filePath("usb"));
    settings.closeKey();
    // The setting replaces only the parent folder. The catalogue's own folder name stays the same,
    // so several catalogues can share one place.
    EXPECT_EQ(backupRoot(catalogue()).toStdString(), (dir.filePath("usb/") + QFileInfo(first).fileName()).toStdString());
}

} // namespace
