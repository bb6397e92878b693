// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola --backup [FOLDER] and --restore FOLDER [--dry-run]: where backups
// go, what a restore prints and does, and wrong command lines.
#include "output_fixture.h"

#include "backup_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Runs the built program as a child process on a catalogue of two films and judges it by exit
// code, printed text and the backup folders it leaves. SetUp writes the catalogue, vidrola() makes
// one run and returns its Outcome, and backupsIn() lists what lies under a backup root. Exit code
// 0 stands for success, 1 for a backup or restore that failed, 2 for a command line that was
// refused.
struct Outcome {
    int code;
    QString out, err;
};

class BackupCommandTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // Film 8 is the one the restore test deletes and then looks for in the printed
        // differences.
        writeCatalogue({{7, "Ábel a žluťoučký kůň", "", "Komedie"}, {8, "Zámek", "Castle", "Drama"}});
    }
    Outcome vidrola(const QStringList& arguments, const QString& folder = {})
    {
        QProcess process;
        // The program finds its catalogue through the working directory, so a test that passes
        // another folder runs it against that folder instead of the fixture's.
        process.setWorkingDirectory(folder.isEmpty() ? folder_.path() : folder);
        process.start(VIDROLA_PROGRAM, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    static QStringList backupsIn(const QString& root)
    {
        QStringList names;
        for (const store::backup::Backup& backup : store::backup::listBackups(root))
            names << QFileInfo(backup.path).fileName();
        return names;
    }
};

TEST_F(BackupCommandTest, BackupGoesToTheCataloguesBackupFolderOrTheOneNamed)
{
    const QString root = store::backup::backupRoot(folder_.path());
    // Ends the test before the first backup when the default root lies outside the fixture's own
    // data folder, so nothing is written elsewhere.
    ASSERT_TRUE(root.startsWith(folder_.filePath("data/vidrola/zalohy/"))) << root.toStdString();
    const Outcome plain = vidrola({"--backup"});
    EXPECT_EQ(plain.code, 0) << plain.err.toStdString();
    ASSERT_EQ(backupsIn(root).size(), 1);
    EXPECT_EQ(plain.out.toStdString(),
              ("Záloha katalogu uložena do složky " + QDir(root).filePath(backupsIn(root)[0]) + "\n").toStdString());

    // Both spellings of the option value must work. Two runs into the named folder make two
    // backups there, and the default root still holds only the one from the plain run.
    for (const QStringList& arguments : {QStringList{"--backup", path("usb")}, QStringList{"--backup=" + path("usb")}}) {
        const Outcome named = vidrola(arguments);
        EXPECT_EQ(named.code, 0) << named.err.toStdString();
    }
    EXPECT_EQ(backupsIn(path("usb")).size(), 2);
    EXPECT_EQ(backupsIn(root).size(), 1);

    // A folder without a catalogue gives exit code 1 and the name of the missing film table.
    const QString empty = path("prazdna");
    ASSERT_TRUE(QDir().mkpath(empty));
    const Outcome nowhere = vidrola({"--backup"}, empty);
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_TRUE(nowhere.err.contains("chybí soubor tabulky „vidrolfm.db“")) << nowhere.err.toStdString();
}

TEST_F(BackupCommandTest, RestorePrintsTheDifferencesAndRestoresUnlessADryRun)
{
    ASSERT_EQ(vidrola({"--backup", path("usb")}).code, 0);
    const QString backup = QDir(path("usb")).filePath(backupsIn(path("usb")).value(0));
    // Deleted after the backup was made, so catalogue and backup differ by exactly this film and
    // the dry run must count 1.
    rawSql("vidrolfm.db", "DELETE FROM vidrolfm WHERE CisloCD = 8");

    const Outcome dry = vidrola({"--restore", backup, "--dry-run"});
    EXPECT_EQ(dry.code, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains("Filmy smazané od zálohy (obnova je vrátí): 1\n  CD 8  Zámek\n")) << dry.out.toStdString();
    EXPECT_TRUE(dry.out.endsWith("Zkouška nanečisto: nic nebylo změněno.\n")) << dry.out.toStdString();

    const Outcome done = vidrola({"--restore=" + backup});
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_TRUE(done.out.contains("Katalog obnoven ze zálohy. Předchozí stav je zálohován ve složce "))
        << done.out.toStdString();
    EXPECT_TRUE(vidrola({"--restore", backup, "--dry-run"}).out.contains("Katalog je stejný jako záloha."));
    // The first backup went to the named folder, so the single one in the default root comes from
    // the restore, which saved the state it replaced. A dry run that made a backup would raise the
    // count.
    const QList<store::backup::Backup> before = store::backup::listBackups(store::backup::backupRoot(folder_.path()));
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(before[0].kind, store::backup::Kind::BeforeRestore);

    const Outcome missing = vidrola({"--restore", path("nic")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.startsWith("vidrola: Složka zálohy")) << missing.err.toStdString();
}

TEST_F(BackupCommandTest, WrongCommandLinesAreRefusedWithExitCodeTwo)
{
    // Too many folders, a missing value and options that cannot be combined; the message must name
    // the option at fault.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--backup", "a", "b"}, "--backup bere nejvýš jednu složku"},
        {{"--backup", "--restore", "x"}, "--backup bere nejvýš jednu složku"},
        {{"--backup", "--dry-run"}, "--backup bere nejvýš jednu složku"},
        {{"--restore"}, "za volbou „--restore“ chybí hodnota"},
        {{"--restore", "x", "--export-csv", "y.csv"}, "--restore nelze spojit"},
        {{"--restore", "x", "navic"}, "--restore nelze spojit"},
    };
    for (const auto& c : cases) {
        const Outcome run = vidrola(c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments.join(" ").toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    const Outcome help = vidrola({"--help"});
    EXPECT_TRUE(help.out.contains("--backup [SLOŽKA]") && help.out.contains("--restore SLOŽKA"));
    // None of the refused command lines may have made a backup before it was turned down.
    EXPECT_TRUE(backupsIn(store::backup::backupRoot(folder_.path())).isEmpty());
}

} // namespace
