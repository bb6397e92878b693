// SPDX-License-Identifier: GPL-2.0-or-later
// "Zpět" and "Znovu" driven by Ctrl+Z and Ctrl+Y in the main window: every
// kind of change there and back with the stored rows compared, several steps
// deep, the refusal after another program's change, and text fields keeping
// both keys.
#include "catalogue_fixture.h"
#include "modal_driver.h"
#include "modal_helpers.h"

#include "datamodule.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "form1.h"
#include "form10.h"
#include "form12.h"
#include "form16.h"
#include "form5.h"
#include "form6.h"
#include "form7.h"
#include "form8.h"
#include "import_command.h"
#include "other_program.h"
#include "panel.h"
#include "query.h"
#include "second_program_driver.h"
#include "startup.h"
#include "table.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {

// Every row of the four table files (rowid first) and the bytes of lang.lst.
std::string storedCatalogue()
{
    QStringList rows;
    for (const char* table : {"vidrolfm", "pujcovna", "zanr", "quality"}) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QString("%1.db").arg(table).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, QString("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table).toUtf8().constData(), -1,
                           &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            QStringList values{table};
            for (int c = 0; c < sqlite3_column_count(select); ++c)
                values << (sqlite3_column_type(select, c) == SQLITE_NULL
                               ? QString("NULL")
                               : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c))));
            rows << values.join('|');
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    QFile languages("lang.lst");
    languages.open(QIODevice::ReadOnly);
    rows << QString::fromLatin1(languages.readAll().toHex());
    return rows.join('\n').toStdString();
}

QAction* menuItem(const char* name) { return DM->MainMenu->findChild<QAction*>(name); }

// The main window shows the films as stored: their number, the current film's
// title and borrower, the lending button and the loan history of its CD.
void expectWindowShowsStoredFilms()
{
    store::Table* films = DM->vidrolfm;
    EXPECT_EQ(films->recordCount(), rawColumn("vidrolfm.db", "SELECT count(*) FROM vidrolfm").value(0).toInt());
    const int cd = int(films->field("CisloCD").asInteger());
    const QString borrower = storedField(cd, "Pujcenokomu");
    EXPECT_EQ(films->field("TitulCZ").asString(), storedField(cd, "TitulCZ"));
    EXPECT_EQ(films->field("Pujcenokomu").asString(), borrower);
    EXPECT_EQ(Form1->Label29->text(), borrower.isEmpty() ? "Zapůjčit" : "Vrátit");
    EXPECT_EQ(DM->PujcovnaSQL->recordCount(), storedLoansOf(cd).size());
}

class UndoTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        restart();
    }

    // The windows on a fresh standard catalogue, the film list focused.
    void restart()
    {
        destroyCatalogueWindows();
        QDir folder(folder_.path());
        for (const QString& file : folder.entryList(QDir::Files))
            folder.remove(file);
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Form1->activateWindow();
        Form1->DBGrid2->setFocus();
    }

    // A key as typed into the main window's focused control; then the event
    // loop runs once, as it does before the user's next key.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : Form1, key, modifiers);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void undo() { press(Qt::Key_Z); }
    static void redo() { press(Qt::Key_Y); }
    static void current(int cd) { ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", cd)); }

    static QString undoText() { return menuItem("Zpet1")->isEnabled() ? menuItem("Zpet1")->text() : "(disabled) " + menuItem("Zpet1")->text(); }
    static QString redoText() { return menuItem("Znovu1")->isEnabled() ? menuItem("Znovu1")->text() : "(disabled) " + menuItem("Znovu1")->text(); }

    static void otherProgram(const char* file, const char* sql)
    {
        OtherProgram other(file);
        ASSERT_EQ(other.exec(sql), SQLITE_OK) << other.lastError().toStdString();
    }

    // The changes of the tests: each as the user makes it, by keys, clicks and dialogs.
    static void editTitle()
    {
        current(7);
        withDialog<TForm8>([] { QTest::mouseClick(Form1->Panel24, Qt::LeftButton); }, [](TForm8* editor) {
            editor->DBEdit8->selectAll();
            typeText(editor, "Andělé");
            click(editor->Label2);
        });
    }
    static void lend7()
    {
        current(7);
        withDialog<TForm7>([] { press(Qt::Key_B); }, [](TForm7* dialog) {
            typeText(dialog->DBEdit1, "Petr Malý");
            click(dialog->Label2);
        });
    }
    static void delete7()
    {
        current(7);
        withDialog<TForm10>([] { press(Qt::Key_Delete); }, [](TForm10* question) { click(question->Label2); });
    }
    static void addLanguage()
    {
        withDialog<TForm5>([] { menuItem("Nastavenvbrujazyk1")->trigger(); }, [](TForm5* form) {
            form->Memo1->setPlainText(form->Memo1->toPlainText() + "Slovenština\n");
            form->Label2Click();
        });
    }
    static void toggleStereoOf1()
    {
        current(1);
        QTest::mouseDClick(Form1->Panel21, Qt::LeftButton);
        settle();
    }
};

TEST_F(UndoTest, EveryKindOfChangeIsTakenBackAndMadeAgainByKeys)
{
    const QString csv = folder_.filePath("nove.csv");
    struct Case {
        const char* name;
        std::function<void()> change;
        QString label;
        int currentAfterUndo;  // the CD shown once the step is taken back; 0: any
    };
    const Case cases[] = {
        {"film edited", &UndoTest::editTitle, "úprava filmu „Andělé“", 7},
        {"film added",
         [] {
             withDialog<TForm8>([] { press(Qt::Key_Insert); }, [](TForm8* editor) {
                 typeText(editor, "Nový film");
                 click(editor->Label2);
             });
         },
         "přidání filmu „Nový film“", 0},
        {"film deleted", &UndoTest::delete7, "smazání filmu „Anděl“", 7},
        {"flag toggled", &UndoTest::toggleStereoOf1, "změna příznaku „Stereo“ u filmu „Zlatý poklad“", 1},
        {"loan", &UndoTest::lend7, "zapůjčení filmu „Anděl“", 7},
        {"return",
         [] {
             current(2);
             press(Qt::Key_B);
         },
         "vrácení filmu „Chata v horách“", 2},
        {"mass lending",
         [] {
             withDialog<TForm12>([] { press(Qt::Key_X); }, [](TForm12* dialog) {
                 dialog->ComboBox1->setCurrentIndex(0);
                 emit dialog->ComboBox1->activated(0);
                 dialog->Edit1->setText("Eva Dlouhá");
                 for (const char* cd : {"1", "7"}) {
                     dialog->Edit3->setText(cd);
                     QTest::keyClick(dialog->Edit3, Qt::Key_Return);
                 }
                 dialog->Label30Click();
             });
         },
         "hromadné půjčování 2 CD", 0},
        {"import",
         [csv] {
             QFile file(csv);
             file.open(QIODevice::WriteOnly);
             QStringEncoder cp1250("windows-1250");
             file.write(cp1250.encode(
                 "Číslo CD;Český název filmu;Originální název filmu;Žánr;Délka;Počet CD;Jazyk filmu;Produkce;"
                 "Rok natočení;Kvalita nahrávky;Titulky;Dubbing;Stereo;Dolby Surround;\r\n;;;;;;;;;;;;;\r\n"
                 "8;Ábel;;;;;;;;;Ne;Ne;Ne;Ne;\r\n9;Kůň;;;;;;;;;Ano;Ne;Ne;Ne;\r\n"));
             file.close();
             QPointer<QTimer> preview = whenModal<ImportPreview>([](ImportPreview* dialog) {
                 dialog->importButton()->click();
                 dialog->closeButton()->click();
             });
             withDialog<QFileDialog>([] { menuItem("Importdat1")->trigger(); }, [csv](QFileDialog* dialog) {
                 auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                 ASSERT_NE(name, nullptr);
                 name->setText(csv);
                 QTest::keyClick(name, Qt::Key_Return);
             });
             delete preview;
         },
         "import 2 filmů", 0},
        {"genre list",
         [] {
             withDialog<TForm16>([] { menuItem("Nastavenvbrunr1")->trigger(); }, [](TForm16* form) {
                 typeIntoCell(form->DBGrid1, 0, 0, "Akce");
                 form->Label1Click();
             });
         },
         "úprava seznamu žánrů", 0},
        {"quality list",
         [] {
             withDialog<TForm6>([] { menuItem("Nastavenvbrurovnkvality1")->trigger(); }, [](TForm6* form) {
                 typeIntoCell(form->DBGrid1, 0, 1, "Bezvadna");
                 form->Label2Click();
             });
         },
         "úprava seznamu kvality", 0},
        {"language list", &UndoTest::addLanguage, "úprava seznamu jazyků", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        EXPECT_EQ(undoText(), "(disabled) Zpět");
        EXPECT_EQ(redoText(), "(disabled) Znovu");
        const std::string before = storedCatalogue();
        c.change();
        settle();
        const std::string after = storedCatalogue();
        ASSERT_NE(after, before) << "the change was stored";
        EXPECT_EQ(undoText(), "Zpět: " + c.label);

        undo();
        EXPECT_EQ(storedCatalogue(), before);
        EXPECT_EQ(undoText(), "(disabled) Zpět");
        EXPECT_EQ(redoText(), "Znovu: " + c.label);
        expectWindowShowsStoredFilms();
        if (c.currentAfterUndo) {
            EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), c.currentAfterUndo) << "the window shows the film";
        }

        redo();
        EXPECT_EQ(storedCatalogue(), after);
        expectWindowShowsStoredFilms();
        EXPECT_EQ(undoText(), "Zpět: " + c.label);
        EXPECT_EQ(redoText(), "(disabled) Znovu");
        EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
        errors().clear();
    }
}

TEST_F(UndoTest, StepsGoBackNewestFirstAndANewChangeEndsTheRedos)
{
    const std::string start = storedCatalogue();
    toggleStereoOf1();
    const std::string afterFlag = storedCatalogue();
    current(2);
    press(Qt::Key_B);
    delete7();
    const std::string end = storedCatalogue();

    const QString labels[] = {"smazání filmu „Anděl“", "vrácení filmu „Chata v horách“",
                              "změna příznaku „Stereo“ u filmu „Zlatý poklad“"};
    for (const QString& label : labels) {
        EXPECT_EQ(undoText(), "Zpět: " + label);
        undo();
        EXPECT_EQ(redoText(), "Znovu: " + label);
    }
    EXPECT_EQ(storedCatalogue(), start);
    EXPECT_EQ(undoText(), "(disabled) Zpět");
    EXPECT_EQ(DM->vidrolfm->field("Stereo").asBoolean(), false) << "the window shows the film as stored";

    for (int i = 0; i < 3; ++i)
        redo();
    EXPECT_EQ(storedCatalogue(), end);
    undo();
    undo();
    EXPECT_EQ(storedCatalogue(), afterFlag);

    current(1);
    QTest::mouseDClick(Form1->Panel20, Qt::LeftButton);
    settle();
    EXPECT_EQ(undoText(), "Zpět: změna příznaku „Dolby Surround“ u filmu „Zlatý poklad“");
    EXPECT_EQ(redoText(), "(disabled) Znovu") << "the steps taken back are gone after a new change";
    undo();
    undo();
    EXPECT_EQ(storedCatalogue(), start);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(UndoTest, AStepIsRefusedWhenAnotherProgramChangedItsRecordSince)
{
    const QString folder = folder_.path();
    const auto sql = [](const char* file, const char* statement) { return [=] { otherProgram(file, statement); }; };
    const auto secondProgram = [folder](const char* command) {
        return [=] {
            SecondProgram other(folder);
            ASSERT_TRUE(other.ready());
            ASSERT_EQ(other.command(command), "ok");
        };
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> otherChange;
        bool redo;  // the step taken back first, then made again
        const char* message;
    };
    const Case cases[] = {
        {"edit, then notes written by another connection", &UndoTest::editTitle,
         sql("vidrolfm.db", "UPDATE vidrolfm SET Pozn='dopsáno jinde' WHERE CisloCD=7"), false,
         "Nelze vzít zpět (úprava filmu „Andělé“): film „Andělé“ mezitím změnil jiný program. "
         "Tento krok byl z nabídky „Zpět“ vyřazen."},
        {"loan, then returned by another program", &UndoTest::lend7, secondProgram("return 7"), false,
         "Nelze vzít zpět (zapůjčení filmu „Anděl“): film „Anděl“ mezitím změnil jiný program. "
         "Tento krok byl z nabídky „Zpět“ vyřazen."},
        {"delete taken back, then changed by another connection", &UndoTest::delete7,
         sql("vidrolfm.db", "UPDATE vidrolfm SET TitulEN='Angels' WHERE CisloCD=7"), true,
         "Nelze provést znovu (smazání filmu „Anděl“): film „Anděl“ mezitím změnil jiný program. "
         "Tento krok byl z nabídky „Znovu“ vyřazen."},
        {"language list, then a language added by another program", &UndoTest::addLanguage,
         secondProgram("add-language Polština"), false,
         "Nelze vzít zpět (úprava seznamu jazyků): soubor „lang.lst“ mezitím změnil jiný program. "
         "Tento krok byl z nabídky „Zpět“ vyřazen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.change();
        settle();
        if (c.redo)
            undo();
        c.otherChange();
        const std::string both = storedCatalogue();
        c.redo ? redo() : undo();
        ASSERT_EQ(errors().size(), 1);
        EXPECT_EQ(errors().first(), QString(c.message));
        errors().clear();
        EXPECT_EQ(storedCatalogue(), both) << "nothing was written";
        EXPECT_EQ(c.redo ? redoText() : undoText(), c.redo ? "(disabled) Znovu" : "(disabled) Zpět");
    }
}

TEST_F(UndoTest, TextFieldsOfTheMainWindowKeepCtrlZAndCtrlYForTheirTyping)
{
    toggleStereoOf1();
    const std::string stored = storedCatalogue();
    auto* field = new QLineEdit(Form1->centralWidget());
    field->show();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClicks(field, "abc");
    undo();
    EXPECT_EQ(field->text(), "");
    redo();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(storedCatalogue(), stored);
    EXPECT_EQ(undoText(), "Zpět: změna příznaku „Stereo“ u filmu „Zlatý poklad“");

    field->setReadOnly(true);
    undo();
    EXPECT_NE(storedCatalogue(), stored) << "a read-only field leaves the keys to the menu";
    delete field;
}

} // namespace
