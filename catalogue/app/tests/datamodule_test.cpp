// SPDX-License-Identifier: GPL-2.0-or-later
// The data module on a small catalogue: the display handler, Stav, the history
// query, navigation, orders and start-up failures.
#include "catalogue_fixture.h"

#include "application.h"
#include "bgrcolor.h"
#include "datamodule.h"
#include "dbcontrols.h"
#include "dbgrid.h"
#include "form1.h"
#include "form1colours.h"
#include "other_program.h"
#include "panel.h"
#include "query.h"
#include "statusbar.h"
#include "store_error.h"
#include "table.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <sqlite3.h>

namespace {
using namespace form1colour;

// Titulky, Dubbing, Stereo, Dolby.
std::array<quint32, 4> flagColoursOf()
{
    // The order matches the Step fields and not the panel numbers, and the comparisons go position
    // by position, so a change here must be made in every expected array too.
    return {Form1->Panel22->color(), Form1->Panel23->color(), Form1->Panel21->color(), Form1->Panel20->color()};
}

// Each test starts with the windows open on CD 1 of three films: CD 1 at home, CD 2 lent to Jan
// Novák, CD 7 at home. The numbers have gaps, so a CD number is not a row number: CD 7 has recNo
// 2, counted from zero.
class DataModuleTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        // The catalogue has to be on disk before the windows start, because a missing table file
        // ends start-up. ASSERT_TRUE in SetUp makes GoogleTest skip the test body, so no test goes
        // on to use a null Form1 or DM.
        CatalogueFixture::SetUp();
        writeStandardCatalogue();
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
    }

    void setFlags(bool subtitles, bool dubbing, bool stereo, bool dolby)
    {
        // Goes through edit and post like a user's change, as the display follows the posted
        // record. Field names are found whatever their case: "stereo" here and "Stereo" in a later
        // test are the same column.
        store::Table* films = DM->vidrolfm;
        films->edit();
        films->field("titulkycz").setAsBoolean(subtitles);
        films->field("DubbingCZ").setAsBoolean(dubbing);
        films->field("stereo").setAsBoolean(stereo);
        films->field("DOLBY").setAsBoolean(dolby);
        films->post();
    }
};

// Clears the flags from the left one at a time, then sets two that are not neighbours, so a panel
// or a word of Stav tied to the wrong field shows up. Each word in Stav brings its own trailing
// space: dolby alone gives "{dolby} ", and no flag gives an empty string.
TEST_F(DataModuleTest, FlagsSetThenClearedOneByOneFollowPanelsAndStav)
{
    struct Step {
        bool subtitles, dubbing, stereo, dolby;
        const char* stav;
    };
    const Step steps[] = {
        {true, true, true, true, "{titulky} {dubbing} {stereo} {dolby} "},
        {false, true, true, true, "{dubbing} {stereo} {dolby} "},
        {false, false, true, true, "{stereo} {dolby} "},
        {false, false, false, true, "{dolby} "},
        {false, false, false, false, ""},
        {true, false, true, false, "{titulky} {stereo} "},
    };
    for (const Step& step : steps) {
        setFlags(step.subtitles, step.dubbing, step.stereo, step.dolby);
        DM->UpdateStav();
        // UpdateStav writes to the record itself, so it must also finish its own edit. A record
        // left in edit state would be posted or refused at the next move.
        EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
        EXPECT_EQ(DM->vidrolfm->field("Stav").asString(), step.stav);
        const auto colour = [](bool set) { return set ? flagSet : flagClear; };
        EXPECT_EQ(flagColoursOf(), (std::array<quint32, 4>{colour(step.subtitles), colour(step.dubbing),
                                                         colour(step.stereo), colour(step.dolby)}))
            << step.stav;
    }
}

TEST_F(DataModuleTest, LendingDisplayFollowsTheBorrower)
{
    // Shared by the start and the end of the test, so that returning a CD has to restore every
    // part of the display and not only the captions.
    const auto expectAtHome = [] {
        EXPECT_FALSE(Form1->Label1->isHidden());
        EXPECT_EQ(Form1->Label28->text(), "Zapůjčit");
        EXPECT_EQ(Form1->Label29->text(), "Zapůjčit");
        // The two labels lie one pixel apart, and both move 8 pixels to the right for the shorter
        // word "Vrátit": 13 becomes 21 and 12 becomes 20.
        EXPECT_EQ(Form1->Label28->x(), 13);
        EXPECT_EQ(Form1->Label29->x(), 12);
        EXPECT_TRUE(Form1->Label3->isHidden());
        EXPECT_TRUE(Form1->Label4->isHidden());
        EXPECT_TRUE(Form1->DBText1->isHidden());
        EXPECT_TRUE(Form1->DBText2->isHidden());
        EXPECT_EQ(Form1->Panel9->color(), atHome);
    };
    expectAtHome();

    DM->Dalzznam1Click();
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 2);
    EXPECT_TRUE(Form1->Label1->isHidden());
    EXPECT_EQ(Form1->Label28->text(), "Vrátit");
    EXPECT_EQ(Form1->Label29->text(), "Vrátit");
    EXPECT_EQ(Form1->Label28->x(), 21);
    EXPECT_EQ(Form1->Label29->x(), 20);
    EXPECT_FALSE(Form1->Label3->isHidden());
    EXPECT_FALSE(Form1->DBText1->isHidden());
    EXPECT_EQ(Form1->DBText1->text(), "Jan Novák");
    EXPECT_EQ(Form1->Panel9->color(), lent);

    DM->vidrolfm->edit();
    // An empty borrower is enough to count as at home; the lending date is left as it was.
    DM->vidrolfm->field("PujcenoKomu").setAsString("");
    EXPECT_EQ(Form1->Label28->text(), "Vrátit") << "the display changes only at the post";
    DM->vidrolfm->post();
    expectAtHome();
}

TEST_F(DataModuleTest, ChangesOfAnotherProgramShowWithinASecond)
{
    DM->Skoknaposlednzznam1Click();  // CD 7, at home
    ASSERT_EQ(Form1->Label28->text(), "Zapůjčit");
    // A lending touches two files, the film's borrower and a row of the history, so both are
    // written here as the other program would do it. The new title shows whether the grid is read
    // again as well as the labels.
    ASSERT_EQ(OtherProgram("vidrolfm.db").exec("UPDATE vidrolfm SET Pujcenokomu='Eva Malá', Pujcenokdy='2024-03-05', "
                                                "TitulCZ='Anděl strážný' WHERE CisloCD=7"),
              SQLITE_OK);
    ASSERT_EQ(OtherProgram("pujcovna.db").exec("INSERT INTO pujcovna VALUES (7, '2024-03-05', 'Eva Malá')"), SQLITE_OK);

    // Taken before the wait and used below as the grid row. It stays valid because the films are
    // in CD order, which a changed title does not disturb.
    const int row = DM->vidrolfm->recNo();
    QElapsedTimer waited;
    waited.start();
    // qWait runs the event loop, so the windows can notice the write by themselves; nothing here
    // calls refresh or moves the record. The loop ends at the first sign of the change, and the
    // limit of 1000 ms only matters on failure.
    while (Form1->Label28->text() != "Vrátit" && waited.elapsed() < 1000)
        QTest::qWait(10);
    EXPECT_EQ(Form1->Label28->text(), "Vrátit") << "after " << waited.elapsed() << " ms";
    EXPECT_EQ(Form1->DBText1->text(), "Eva Malá");
    EXPECT_EQ(Form1->Panel9->color(), lent);
    // CD 7 had no history before, so the single row can only be the one inserted above.
    EXPECT_EQ(DM->PujcovnaSQL->recordCount(), 1);
    const QModelIndex title = Form1->DBGrid2->gridModel()->index(row, 1);
    EXPECT_EQ(title.data().toString(), "Anděl strážný");
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 7);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

// Walks from a CD without history (7, no rows) to one with a single lending (2, one row), then to
// a record without a number. An open query with no rows and a closed query are different states,
// and the test tells them apart.
TEST_F(DataModuleTest, HistoryQueryFollowsTheCurrentCd)
{
    DM->Skoknaposlednzznam1Click();
    EXPECT_EQ(DM->PujcovnaSQL->sql(), "select * from pujcovna where cislocd=(:cd) order by DatumPujceni desc");
    EXPECT_TRUE(DM->PujcovnaSQL->isOpen());
    EXPECT_EQ(DM->PujcovnaSQL->recordCount(), 0);

    DM->Pedchozzznsm1Click();
    ASSERT_TRUE(DM->PujcovnaSQL->isOpen());
    EXPECT_EQ(DM->PujcovnaSQL->recordCount(), 1);
    EXPECT_EQ(DM->PujcovnaSQL->field("Pujcenokomu").asString(), "Jan Novák");

    // The :cd parameter has no value on an inserted record, so the query closes. Cancelling
    // returns to CD 2 and must open it again without any further move.
    DM->vidrolfm->insert();
    EXPECT_FALSE(DM->PujcovnaSQL->isOpen()) << "a new record has no CD number";
    DM->vidrolfm->cancel();
    EXPECT_TRUE(DM->PujcovnaSQL->isOpen());
}

// A step past either end is neither an error nor a wrap to the other side: previous on CD 1 stays
// on 1, and next on CD 7 stays on 7.
TEST_F(DataModuleTest, NavigationStopsAtTheEnds)
{
    DM->Pedchozzznsm1Click();
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 1);
    DM->Skoknaposlednzznam1Click();
    DM->Dalzznam1Click();
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 7);
    DM->Skoknaprvnzznam1Click();
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 1);
}

// The current film is kept by identity and not by position. CD 2 has recNo 1 in both orders, so
// the second half uses CD 7, which goes from recNo 0 by title to recNo 2 by CD.
TEST_F(DataModuleTest, OrderSwitchKeepsTheFilmAndMovesTheCheckMark)
{
    EXPECT_TRUE(DM->zenpodleslaCD1->isChecked());
    EXPECT_FALSE(DM->ditpodleNzvufilnu1->isChecked());
    DM->Dalzznam1Click();  // CD 2 "Chata v horách"
    DM->ditpodleNzvufilnu1Click();
    EXPECT_TRUE(DM->ditpodleNzvufilnu1->isChecked());
    EXPECT_FALSE(DM->zenpodleslaCD1->isChecked());
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 2);
    // Czech order: Anděl, Chata (ch after h), Zlatý.
    EXPECT_EQ(DM->vidrolfm->recNo(), 1);
    DM->Skoknaprvnzznam1Click();
    EXPECT_EQ(DM->vidrolfm->field("TitulCZ").asString(), "Anděl");
    DM->zenpodleslaCD1Click();
    EXPECT_TRUE(DM->zenpodleslaCD1->isChecked());
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 7);
    EXPECT_EQ(DM->vidrolfm->recNo(), 2);
}

// The menu items themselves: a refused order switch (the pending edit cannot be
// posted) leaves both the order and the check marks as they were.
TEST_F(DataModuleTest, SortMenuItemsMoveTheMarkOnlyWhenTheOrderChanges)
{
    // trigger() takes the path of a real menu choice, in which Qt may change a checkable item's
    // mark before the handler runs. The Click calls of the previous test pass that step by.
    DM->ditpodleNzvufilnu1->trigger();
    EXPECT_TRUE(DM->ditpodleNzvufilnu1->isChecked());
    EXPECT_FALSE(DM->zenpodleslaCD1->isChecked());
    DM->ditpodleNzvufilnu1->trigger();
    EXPECT_TRUE(DM->ditpodleNzvufilnu1->isChecked()) << "choosing the checked item again keeps its mark";

    DM->vidrolfm->edit();
    // Inverting the value makes sure that the pending edit holds a real change, which the order
    // switch must post first.
    DM->vidrolfm->field("Stereo").setAsBoolean(!DM->vidrolfm->field("Stereo").asBoolean());
    {
        const OtherProgram other("vidrolfm.db");
        // An exclusive SQLite transaction keeps other connections from writing, so the post fails
        // and its StoreError comes out through trigger(). The block destroys `other` before the
        // checks that follow.
        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        EXPECT_THROW(DM->zenpodleslaCD1->trigger(), store::StoreError);
    }
    // The index name is the order really in force; the marks are compared with it because Qt could
    // have moved them although the switch failed.
    EXPECT_EQ(DM->vidrolfm->indexName(), "Index_Titul");
    EXPECT_TRUE(DM->ditpodleNzvufilnu1->isChecked());
    EXPECT_FALSE(DM->zenpodleslaCD1->isChecked());
}

TEST_F(DataModuleTest, ClockAndStatusBarCommand)
{
    DM->Timer1Timer();
    // The text starts with a space and the hour may have one digit, so " 9:05:07" matches while
    // "9:05:07" does not.
    EXPECT_TRUE(Form1->StatusBar1->text(1).contains(QRegularExpression("^ \\d{1,2}:\\d\\d:\\d\\d$")))
        << Form1->StatusBar1->text(1).toStdString();
    EXPECT_EQ(DM->Timer1->interval(), 500);
    EXPECT_TRUE(DM->Timer1->isActive());
    DM->Zobrazenstavovhodku1Click();
    EXPECT_FALSE(Form1->statusBarShown());
    // The item carries no check mark, so statusBarShown() is what tells the state; two commands in
    // a row bring the bar back.
    EXPECT_FALSE(DM->Zobrazenstavovhodku1->isCheckable());
    DM->Zobrazenstavovhodku1Click();
    EXPECT_TRUE(Form1->statusBarShown());
}

// Every menu item with its caption and shortcut; separators by name.
TEST_F(DataModuleTest, MainMenuHoldsEveryCommand)
{
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // An empty shortcut is an expectation too: the item must have none. The captions are compared
    // with their & signs, so a changed access key fails as well. Note that Ctrl+PageUp belongs to
    // the next record and Ctrl+PageDown to the previous one.
    const Item items[] = {
        {"Program1", "&Soubor", {}},
        {"Export1", "&Export dat", {}},
        {"ExportdoCVS1", "Export do CSV ...", {}},
        {"ExportdoTXT1", "Export do TXT ...", {}},
        {"Konec1", "Konec", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"pravy1", "Úpr&avy", {}},
        {"Zpet1", "Zpět", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Znovu1", "Znovu", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"Orientacevzznamech1", "Orientace v záznamech", {}},
        {"Dalzznam1", "Další záznam", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {"Pedchozzznsm1", "Předchozí záznam", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {"Skoknaprvnzznam1", "První záznam", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"Skoknaposlednzznam1", "Poslední záznam", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {"Vloitnovzznam1", "Nový záznam", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"Odstranitaktulnzznam1", "Vymazat záznam", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"Vbry1", "&Hledat", {}},
        {"HledatdleslaCD1", "Hledat CD", QKeySequence(Qt::Key_F2)},
        {"Hledatdlenzvu1", "Hledat film", QKeySequence(Qt::Key_F3)},
        {"Vbrdlenru1", "Seznamy žánrů", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"Seznamfilm1", "Seznam filmů", QKeySequence(Qt::Key_F10)},
        {"Pj4ov8n91", "&Půjčování", {}},
        {"PjitVrtit1", "Zapůjčit / vrátit CD", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Hromadnpjovnvracen1", "Hromadné půjčování / vracení", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"iskseznamuvypjenchCD1", "Tisk seznamu vypůjčených filmů", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Zobrazitpanelhistoriepjovn1", "Zobrazit panel historie půjčování", QKeySequence(Qt::Key_F5)},
        {"isk1", "Výs&tupy", {}},
        {"iskseznamufilm1", "Tisk &seznamu filmů", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"iskdetailnhoseznamufilm1", "Tisk &detailního seznamu filmů", {}},
        {"iskobalunaCD1", "Tisk obalu na &CD", {}},
        {"Nastaven1", "&Nastavení", {}},
        {"Vbru1", "Přednastavení výběrů", {}},
        {"Nastavenvbrunr1", "Nastavení výběru žánrů", {}},
        {"Nastavenvbrujazyk1", "Nastavení výběru jazyků", {}},
        {"Nastavenvbrurovnkvality1", "Nastavení výběru kvality", {}},
        {"dnfilm1", "Třídění filmů", {}},
        {"ditpodleNzvufilnu1", "Třídit podle \"&Názvu filmu\"", {}},
        {"zenpodleslaCD1", "Třídit podle \"&CD\"", {}},
        {"Zobrazenstavovhodku1", "Zobrazení stavového řádku", {}},
        {"Uloitsouasnnastaven1", "Uložit současné nastavení", {}},
        {"Npovda1", "Nápo&věda", {}},
        {"Informaceoprogramu1", "Informace o programu", {}},
    };
    for (const Item& item : items) {
        // findChild searches by object name through all levels, so items of nested submenus are
        // found from the menu bar. A renamed object gives null, and the assertion stops the test
        // before it is used.
        auto* action = DM->MainMenu->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString(item.caption)) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
    for (const char* separator : {"N7", "N13", "N9", "N3", "N6", "N11", "N4", "N5", "N1", "N2", "N10", "N8"}) {
        auto* action = DM->MainMenu->findChild<QAction*>(separator);
        ASSERT_NE(action, nullptr) << separator;
        EXPECT_TRUE(action->isSeparator()) << separator;
    }
    EXPECT_EQ(Form1->menuBar(), DM->MainMenu);
}

// Has no SetUp of its own that starts the windows: each test first prepares the files, empty,
// incomplete or damaged, and calls startWindows itself.
class StartUpTest : public CatalogueFixture {};

TEST_F(StartUpTest, MissingTableFileEndsStartUpWithTheStoreMessage)
{
    for (const char* file : {"vidrolfm.db", "pujcovna.db", "quality.db", "zanr.db"}) {
        writeStandardCatalogue();
        QFile::remove(file);
        // The messages gather in one shared list, so it is emptied each round for the count of one
        // below to hold.
        errors().clear();
        EXPECT_FALSE(startWindows()) << file;
        // A failed start must leave both global pointers null, which also lets the next round
        // start afresh in the same process.
        EXPECT_EQ(Form1, nullptr);
        EXPECT_EQ(DM, nullptr);
        ASSERT_EQ(errors().size(), 1) << file;
        EXPECT_TRUE(errors().first().contains(file)) << errors().first().toStdString();
        // Removes what is left of this round, so the next one writes its catalogue into a folder
        // without old tables.
        for (const char* other : {"vidrolfm.db", "pujcovna.db", "quality.db", "zanr.db", "lang.lst"})
            QFile::remove(other);
    }
}

TEST_F(StartUpTest, AnEmptyCatalogueAndItsFirstFilmsShowWhatTheFilmHolds)
{
    writeCatalogue({});
    ASSERT_TRUE(startWindows());
    // The empty state from the first paint: no flag set, the CD at home.
    EXPECT_EQ(flagColoursOf(), (std::array<quint32, 4>{flagClear, flagClear, flagClear, flagClear}));
    EXPECT_EQ(Form1->Panel9->color(), atHome);
    EXPECT_FALSE(Form1->Label1->isHidden());
    EXPECT_TRUE(Form1->Label3->isHidden() && Form1->Label4->isHidden());
    EXPECT_EQ(Form1->Label29->text(), "Zapůjčit");
    // Without a film there is no CD number to ask for, so the query stays closed, as it does on a
    // new record.
    EXPECT_FALSE(DM->PujcovnaSQL->isOpen());

    // Films written by an import (another connection), read again: the first one is shown.
    OtherProgram("vidrolfm.db").exec("INSERT INTO vidrolfm (CisloCD, TitulCZ, Stereo, Pujcenokomu, Pujcenokdy) "
                                     "VALUES (1, 'První', 1, 'Petr', '2024-03-05'), (2, 'Druhý', 0, NULL, NULL)");
    // The first row becomes current after the refresh. It sets only Stereo and names a borrower,
    // so the third colour alone is flagSet and the CD shows as lent; the flags left out of the
    // INSERT count as clear.
    DM->vidrolfm->refresh();
    EXPECT_EQ(flagColoursOf(), (std::array<quint32, 4>{flagClear, flagClear, flagSet, flagClear}));
    EXPECT_EQ(Form1->Panel9->color(), lent);
    EXPECT_TRUE(Form1->Label1->isHidden());
    EXPECT_FALSE(Form1->Label3->isHidden());
    EXPECT_EQ(Form1->Label29->text(), "Vrátit");
    EXPECT_TRUE(DM->PujcovnaSQL->isOpen());
}

TEST_F(StartUpTest, DamagedFilmFileEndsStartUpWithTheStoreMessage)
{
    writeStandardCatalogue();
    damageFilmFile();
    // Like the message box, the error display runs the event loop while it is shown.
    FormApplication::setErrorDisplay([](const QString& message) {
        errors() << message;
        // Timers keep firing while the message is shown, so anything that would report the same
        // damage again gets its chance; the count of one below proves that it is reported once.
        QTest::qWait(100);
    });
    EXPECT_FALSE(startWindows());
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(DM, nullptr);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("„vidrolfm.db“ je poškozený")) << errors().first().toStdString();
}

TEST_F(StartUpTest, DamagedFilmFileLaterEndsTheProgramWithCodeOne)
{
    writeStandardCatalogue();
    ASSERT_TRUE(startWindows());
    FormApplication::setErrorDisplay([](const QString& message) {
        errors() << message;
        QTest::qWait(100);
    });
    // Done only after a successful start, so the damage is met by a running program and not by
    // start-up.
    damageFilmFile();
    // The next move notices the other program's write and reads the damaged page.
    QTimer::singleShot(200, [] { DM->Dalzznam1Click(); });
    // Scoped, so that it cannot end a later test's event loop.
    QTimer giveUp;
    // Ends the loop after 5 seconds if the program does not end itself. Code 99 cannot be mistaken
    // for the expected 1, so a hang shows as a plain failure.
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(5000);
    const int code = QCoreApplication::exec();
    // Comes before the checks, because a failed ASSERT leaves the test at once and the state would
    // then stay set for later tests in this process.
    FormApplication::clearDamagedFileEnd();
    EXPECT_EQ(code, 1);
    ASSERT_EQ(errors().size(), 1) << errors().join("\n").toStdString();
    EXPECT_TRUE(errors().first().contains("„vidrolfm.db“ je poškozený")) << errors().first().toStdString();
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(StartUpTest, EmptyCatalogueGridShowsTheBodyColourInItsIndicatorColumn)
{
    writeCatalogue({});
    ASSERT_TRUE(startWindows());
    // The grid is grabbed only once the window is really on screen, with its final layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const QImage grid = Form1->DBGrid2->grab().toImage();
    const QHeaderView* indicator = Form1->DBGrid2->verticalHeader();
    // The header's geometry is in the grid's own coordinates, the same as those of the grabbed
    // picture. With no rows, its centre falls on the empty area below the heading.
    const QPoint inside = indicator->geometry().center();
    EXPECT_EQ(grid.pixelColor(inside).name(), bgrColor(body).name());
}
}
