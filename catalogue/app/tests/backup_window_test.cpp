// SPDX-License-Identifier: GPL-2.0-or-later
// Backups and restore in the program: the menu items, the automatic backups
// (first start of a day, before an import and a mass lending) and the
// restore window with its list, differences and confirmed restore.
#include "catalogue_fixture.h"

#include "backup_commands.h"
#include "backup_runner.h"
#include "backup_snapshot.h"
#include "backup_write.h"
#include "datamodule.h"
#include "form1.h"
#include "form12.h"
#include "import_command.h"
#include "modal_helpers.h"
#include "restoredialog.h"
#include "statusbar.h"
#include "table.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace store::backup;

namespace {

// Drives the backup and restore commands through the real menu actions and checks the result in
// the backup folders, the table files, the status bar and the open tables. Each test starts from
// the standard catalogue with the windows running. A triggered action blocks while its dialog is
// open, so the code that operates the dialog is registered with whenModal beforehand. Background
// backups are waited for before their folder is listed. RestoreWindowTest builds on this fixture
// with two backups and a set of changes between them.
class BackupWindowTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows());
    }
    static QString root() { return backupRoot("."); }
    // Finds items by object name, so the tests do not depend on captions or positions.
    static QAction* item(const char* name) { return DM->MainMenu->findChild<QAction*>(name); }
    static std::string status() { return Form1->StatusBar1->text(0).toStdString(); }
    // Keeps the order in which listBackups returns the backups; the tests expect the newest first.
    static std::string kinds(const QString& folder)
    {
        QStringList all;
        for (const Backup& backup : listBackups(folder))
            all << kindCaption(backup.kind);
        return all.join(", ").toStdString();
    }
    // Reads the table file in the folder directly rather than through DM, so the same check works
    // for a backup and for the live catalogue in ".".
    static QString borrowerIn(const QString& folder, int cd)
    {
        const QStringList value = rawColumn(QDir(folder).filePath("vidrolfm.db"),
                                            QString("SELECT Pujcenokomu FROM vidrolfm WHERE CisloCD = %1").arg(cd));
        // Gives an empty string when no row matches, so a missing CD reads like one that is not
        // lent.
        return value.value(0);
    }
    // Writes the backup directly, without BackgroundBackups, and with a chosen time, so the
    // restore list shows fixed dates.
    static QString backUp(Kind kind, const QDateTime& taken)
    {
        CatalogueSnapshot snapshot(".");
        return writeBackup(snapshot, root(), kind, taken)->backup.path;
    }
};

TEST_F(BackupWindowTest, SouborOffersBackupAndRestoreBeforeKonec)
{
    QStringList captions;
    // Separators are written as a dash, so the expected text also fixes the grouping: the import
    // stands before N7, and the backup items stand between N7 and a separator of their own above
    // "Konec".
    for (QAction* action : DM->MainMenu->findChild<QMenu*>("Program1")->actions())
        captions << (action->isSeparator() ? "—" : action->text());
    EXPECT_EQ(captions.join(" | ").toStdString(),
              "&Export dat | Import dat… | — | Zálohovat katalog… | Obnovit ze zálohy… | — | Konec");
}

TEST_F(BackupWindowTest, TheFirstStartOfADayBacksUpInTheBackgroundOnce)
{
    startDailyBackup();
    // Checked right after the call, before any waiting, to show that the copy is made in the
    // background.
    EXPECT_TRUE(BackgroundBackups::instance()->running());
    BackgroundBackups::instance()->waitForAll();
    EXPECT_EQ(kinds(root()), "denní");
    // rfind with position 0 returns 0 only when the text starts with the prefix. The rest of the
    // backup's name is left open.
    EXPECT_EQ(status().rfind(" Katalog zálohován (denní): zaloha-", 0), 0u) << status();
    // The second call on the same day finds the daily backup and starts nothing, so the list still
    // holds a single entry.
    startDailyBackup();
    EXPECT_FALSE(BackgroundBackups::instance()->running());
    EXPECT_EQ(kinds(root()), "denní");
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(BackupWindowTest, TheMenuBacksUpIntoTheFolderItOffers)
{
    // Registered before the trigger below, which does not return until the file dialog is closed.
    // Return accepts the folder offered, which must be the standard backup folder.
    whenModal<QFileDialog>([](QFileDialog* dialog) {
        EXPECT_EQ(QFileInfo(dialog->directory().path()).absoluteFilePath().toStdString(), root().toStdString());
        QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    item("Zalohovatkatalog1")->trigger();
    BackgroundBackups::instance()->waitForAll();
    EXPECT_EQ(kinds(root()), "ruční");
    EXPECT_EQ(status().rfind(" Katalog zálohován (ruční): zaloha-", 0), 0u) << status();
}

TEST_F(BackupWindowTest, AnImportIsBackedUpBeforeItWrites)
{
    QFile csv(folder_.filePath("nove.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // A header, a row of empty fields and one film. Only the film may be imported.
    csv.write("Číslo CD;Český název filmu;Originální název filmu;Žánr;Délka;Počet CD;Jazyk filmu;Produkce;"
              "Rok natočení;Kvalita nahrávky;Titulky;Dubbing;Stereo;Dolby Surround;\r\n;;;;;;;;;;;;;\r\n"
              "8;Nový film;;;;;;;;;Ne;Ne;Ne;Ne;\r\n");
    csv.close();
    const QString path = csv.fileName();
    // The file typed as a user types it.
    whenModal<QFileDialog>([path](QFileDialog* dialog) {
        // Registered from inside the file dialog's callback, because the preview opens only after
        // the Return below has accepted the file.
        whenModal<ImportPreview>([](ImportPreview* preview) {
            preview->importButton()->click();
            preview->closeButton()->click();
        });
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    item("Importdat1")->trigger();
    BackgroundBackups::instance()->waitForAll();
    // The three standard films and the imported one make four; the empty row added none.
    EXPECT_EQ(DM->vidrolfm->recordCount(), 4);
    const QList<Backup> backups = listBackups(root());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].kind, Kind::BeforeImport);
    // Three films in the copy against four in the live table show that the backup holds the state
    // before the import wrote.
    EXPECT_EQ(rawColumn(QDir(backups[0].path).filePath("vidrolfm.db"), "SELECT count(*) FROM vidrolfm")
                  .join("").toStdString(), "3");
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(BackupWindowTest, AMassLendingIsBackedUpBeforeItsFirstLoan)
{
    // A look at the dialog changes nothing and is not backed up.
    whenModal<TForm12>([](TForm12* dialog) { dialog->reject(); });
    item("Hromadnpjovnvracen1")->trigger();
    // The backup hangs on the dialog's beforeFirstChange callback, so opening and closing the
    // dialog must not start one.
    EXPECT_FALSE(BackgroundBackups::instance()->running());

    whenModal<TForm12>([](TForm12* dialog) {
        dialog->ComboBox1->setCurrentIndex(0);
        dialog->Edit1->setText("Eva Malá");
        dialog->Edit2->setText("5.1.2027");
        // Return in Edit3 lends a CD at once. Two loans in one dialog must still give a single
        // backup.
        for (const char* cd : {"7", "1"}) {
            dialog->Edit3->setText(cd);
            QTest::keyClick(dialog->Edit3, Qt::Key_Return);
        }
        // Only closes the dialog: the loans already made stay, as the live table shows below.
        dialog->reject();
    });
    item("Hromadnpjovnvracen1")->trigger();
    BackgroundBackups::instance()->waitForAll();
    const QList<Backup> backups = listBackups(root());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups[0].kind, Kind::BeforeMassLending);
    // Neither CD has a borrower in the copy, so it was taken before the first loan and not between
    // the two.
    EXPECT_EQ(borrowerIn(backups[0].path, 7).toStdString(), "");
    EXPECT_EQ(borrowerIn(backups[0].path, 1).toStdString(), "");
    EXPECT_EQ(borrowerIn(".", 7).toStdString(), "Eva Malá");
    EXPECT_EQ(borrowerIn(".", 1).toStdString(), "Eva Malá");
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

class RestoreWindowTest : public BackupWindowTest {
protected:
    void SetUp() override
    {
        BackupWindowTest::SetUp();
        // Taken before the changes below, so comparing it with the live catalogue shows one film
        // deleted, one changed and one added.
        older_ = backUp(Kind::Daily, QDateTime(QDate(2027, 1, 2), QTime(18, 30)));
        // Since then: CD 7 deleted, CD 1 lent, a new film.
        ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 7));
        // Deletes the current record, which the locate above has just made CD 7.
        DM->vidrolfm->deleteRecord();
        ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 1));
        DM->vidrolfm->edit();
        DM->vidrolfm->field("Pujcenokomu").setAsString("Eva Malá");
        DM->vidrolfm->post();
        DM->vidrolfm->append();
        // With CD 7 gone and CD 9 added the total is three again, so equal counts alone would hide
        // both changes.
        DM->vidrolfm->field("CisloCD").setAsInteger(9);
        DM->vidrolfm->field("TitulCZ").setAsString("Kolja");
        DM->vidrolfm->post();
        // Taken after the last change, so this backup equals the live catalogue.
        newer_ = backUp(Kind::BeforeImport, QDateTime(QDate(2027, 1, 3), QTime(20, 10)));
    }
    // Runs `use` on the restore window once its backups are listed and the first is compared.
    void withRestoreWindow(std::function<void(RestoreDialog*)> use)
    {
        whenModal<RestoreDialog>([use](RestoreDialog* dialog) {
            // The window reads and compares its backups while its event loop runs, so its lists
            // are complete only once busy() turns false.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->busy(); }, 10000));
            use(dialog);
        });
        item("Obnovitzezalohy1")->trigger();
    }
    // Turns a tree into text lines: a top-level row with its columns joined by " | ", then its
    // children indented by two spaces with their first column only.
    static QStringList rows(QTreeWidget* tree)
    {
        QStringList lines;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < tree->columnCount(); ++column)
                cells << tree->topLevelItem(i)->text(column);
            lines << cells.join(" | ");
            for (int child = 0; child < tree->topLevelItem(i)->childCount(); ++child)
                lines << "  " + tree->topLevelItem(i)->child(child)->text(0);
        }
        return lines;
    }

    QString older_, newer_;
};

TEST_F(RestoreWindowTest, ListsTheBackupsWithTheirFiguresAndWhatChangedSince)
{
    withRestoreWindow([](RestoreDialog* dialog) {
        // Newest first; the figures are films, lent CDs and loans in the history. Lending CD 1
        // raises the lent CDs from 1 to 2, while the history stays at 1 because the borrower was
        // set by a plain field edit.
        EXPECT_EQ(rows(dialog->backupList()).join("\n").toStdString(),
                  "3.1.2027 20:10 | před importem | 3 | 2 | 1\n"
                  "2.1.2027 18:30 | denní | 3 | 1 | 1");
        // The first backup is compared without being selected by the test. It matches the
        // catalogue, so only the counts and the closing line appear.
        EXPECT_EQ(rows(dialog->differenceTree()).join("\n").toStdString(),
                  "Počty\n  Filmy: nyní 3, v záloze 3\n  Zapůjčená CD: nyní 2, v záloze 2\n"
                  "  Výpůjčky v historii: nyní 1, v záloze 1\nKatalog je stejný jako záloha.");
        // Selecting another backup starts a new comparison, which has to finish before the tree is
        // read.
        dialog->backupList()->setCurrentItem(dialog->backupList()->topLevelItem(1));
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->busy(); }, 10000));
        EXPECT_EQ(rows(dialog->differenceTree()).join("\n").toStdString(),
                  "Počty\n  Filmy: nyní 3, v záloze 3\n  Zapůjčená CD: nyní 2, v záloze 1\n"
                  "  Výpůjčky v historii: nyní 1, v záloze 1\n"
                  "Filmy přidané od zálohy (obnova je odstraní): 1\n  CD 9  Kolja\n"
                  "Filmy smazané od zálohy (obnova je vrátí): 1\n  CD 7  Anděl\n"
                  "Filmy změněné od zálohy (obnova vrátí dřívější údaje): 1\n  CD 1  Zlatý poklad – Půjčeno komu");
        EXPECT_TRUE(dialog->restoreButton()->isEnabled());
        // Closes the window; until then the menu trigger that opened it does not return.
        dialog->reject();
    });
}

TEST_F(RestoreWindowTest, AConfirmedRestoreReplacesTheCatalogueAndTheWindowShowsIt)
{
    withRestoreWindow([](RestoreDialog* dialog) {
        // The older backup is chosen because restoring the newer one would change nothing to
        // check.
        dialog->backupList()->setCurrentItem(dialog->backupList()->topLevelItem(1));
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->busy(); }, 10000));
        // "Storno" at the question leaves everything as it was.
        whenModal<QMessageBox>([](QMessageBox* question) { question->buttons().last()->click(); });
        // Blocks until the handler registered above has answered the question. The window must
        // stay open after the refusal.
        dialog->restoreButton()->click();
        EXPECT_TRUE(dialog->isVisible());
        // A second handler for the second question: this time the first button confirms, and the
        // text must name the backup by its date.
        whenModal<QMessageBox>([](QMessageBox* question) {
            EXPECT_TRUE(question->text().startsWith("Nahradit celý katalog zálohou z 2.1.2027 18:30?"));
            question->buttons().first()->click();
        });
        // No reject follows here, since a confirmed restore closes the window itself.
        dialog->restoreButton()->click();
    });
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    // Read through the table DM already had open, so this also shows that it follows the replaced
    // files. Three films remain: CD 7 is back and CD 9 is gone.
    EXPECT_EQ(DM->vidrolfm->recordCount(), 3);
    EXPECT_TRUE(DM->vidrolfm->locate("CisloCD", 7));
    EXPECT_FALSE(DM->vidrolfm->locate("CisloCD", 9));
    ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 1));
    EXPECT_EQ(DM->vidrolfm->field("Pujcenokomu").asString().toStdString(), "");
    // The restore first saved the state it replaced as a backup of its own and kept both earlier
    // ones.
    EXPECT_EQ(kinds(root()), "před obnovou, před importem, denní");
    EXPECT_EQ(status().rfind(" Katalog obnoven ze zálohy; předchozí stav je v záloze zaloha-", 0), 0u) << status();
}

TEST_F(RestoreWindowTest, AFolderWithoutACatalogueIsNoBackupToRestore)
{
    const QString empty = folder_.filePath("prazdna");
    ASSERT_TRUE(QDir().mkpath(empty));
    withRestoreWindow([empty](RestoreDialog* dialog) {
        // An added folder goes to the top of the list and is compared at once, though it holds no
        // tables.
        dialog->addBackupFolder(empty);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->busy(); }, 10000));
        EXPECT_EQ(dialog->backupList()->topLevelItem(0)->text(1).toStdString(), "vybraná složka");
        // The reason is shown in the difference tree, in place of a comparison, and the restore
        // button stays disabled.
        EXPECT_TRUE(rows(dialog->differenceTree()).join("\n").contains("chybí soubor tabulky „vidrolfm.db“"))
            << rows(dialog->differenceTree()).join("\n").toStdString();
        EXPECT_FALSE(dialog->restoreButton()->isEnabled());
        dialog->reject();
    });
}

} // namespace
