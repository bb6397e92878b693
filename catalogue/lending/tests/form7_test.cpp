// SPDX-License-Identifier: GPL-2.0-or-later
// Lending and returning one CD through the command and the lending dialog.
#include "lending_fixture.h"
#include "modal_helpers.h"

#include "datamodule.h"
#include "dbcontrols.h"
#include "field_text.h"
#include "form1.h"
#include "form7.h"
#include "table.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

namespace {

class Form7Test : public LendingFixture {
protected:
    // Opens the dialog by the command, lets `act` fill it in and click.
    static void lend(std::function<void(TForm7&)> act)
    {
        whenShown<TForm7>(std::move(act));
        DM->PjitVrtit1Click();
    }

    static void lendTo(const QString& name, const QString& date = {})
    {
        lend([&](TForm7& dialog) {
            typeText(dialog.DBEdit1, name);
            if (!date.isEmpty()) {
                dialog.DBEdit2->selectAll();
                typeText(dialog.DBEdit2, date);
            }
            QTest::mouseClick(dialog.Label2, Qt::LeftButton);
        });
    }
};

TEST_F(Form7Test, LoanStoresNameAndDateInTheFilmAndOneLogRow)
{
    writeCatalogue({{1, "Zlatý poklad", "Golden Treasure", "", {}},
                    {3, "Anděl", "Angel", "", {}},
                    {5, "Most", "Bridge", "", {}}});
    ASSERT_TRUE(startWindows());
    struct Case {
        int cd;
        QString name;
        QString typedDate;   // empty: the prefilled date stays
        QDate expected;
        const char* caption; // of the main window's lending button afterwards
    };
    const Case cases[] = {
        {1, "Novák", {}, QDate::currentDate(), "Vrátit"},
        {3, "Petr Malý", "1.2.2020", QDate(2020, 2, 1), "Vrátit"},
        // An empty name still posts the date and a log row; the CD stays at home.
        {5, "", {}, QDate::currentDate(), "Zapůjčit"},
    };
    for (const Case& c : cases) {
        moveToCd(c.cd);
        lendTo(c.name, c.typedDate);
        EXPECT_EQ(modalDialog(), nullptr) << c.cd;
        EXPECT_EQ(storedField(c.cd, "Pujcenokomu"), c.name) << c.cd;
        EXPECT_EQ(storedField(c.cd, "Pujcenokdy"), store::fieldtext::shortDate(c.expected)) << c.cd;
        EXPECT_EQ(storedLoansOf(c.cd), (QList<LoanRow>{{c.cd, c.expected, c.name}})) << c.cd;
        EXPECT_EQ(Form1->Label29->text(), c.caption) << c.cd;
        EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(Form7Test, ReturnEmptiesTheBorrowerKeepsTheDateAndWritesNoRow)
{
    startStandard();
    moveToCd(2);
    const QList<LoanRow> before = storedLoans();
    // No dialog may open on a return; one that did would be reported here.
    whenShownImpl([](QWidget* dialog) { EXPECT_EQ(dialog, nullptr); });
    DM->PjitVrtit1Click();
    EXPECT_EQ(storedField(2, "Pujcenokomu"), "");
    EXPECT_EQ(storedField(2, "Pujcenokdy"), "5.3.2024");
    EXPECT_EQ(storedLoans(), before);
    EXPECT_EQ(Form1->Label29->text(), "Zapůjčit");
    QTest::qWait(10);
}

TEST_F(Form7Test, LendReturnAndLendAgainGiveTwoRowsAndTheSecondLoanInTheFilm)
{
    startStandard();
    moveToCd(1);
    lendTo("Novák", "1.1.2024");
    DM->PjitVrtit1Click();  // return
    ASSERT_EQ(storedField(1, "Pujcenokomu"), "");
    lendTo("Svoboda");
    EXPECT_EQ(storedLoansOf(1), (QList<LoanRow>{{1, QDate(2024, 1, 1), "Novák"},
                                                {1, QDate::currentDate(), "Svoboda"}}));
    EXPECT_EQ(storedField(1, "Pujcenokomu"), "Svoboda");
    EXPECT_EQ(storedField(1, "Pujcenokdy"), today());
}

TEST_F(Form7Test, CancelLeavesTheFilmExactlyAsItWas)
{
    startStandard();
    moveToCd(7);
    const StoredFilm before = storedFilm(7);
    const QList<LoanRow> loans = storedLoans();
    lend([](TForm7& dialog) {
        EXPECT_EQ(dialog.DBEdit2->text(), today());
        EXPECT_EQ(dialog.focusWidget(), dialog.DBEdit1);
        typeText(dialog.DBEdit1, "Novák");
        dialog.DBEdit2->selectAll();
        typeText(dialog.DBEdit2, "3.3.2003");
        QTest::mouseClick(dialog.Label4, Qt::LeftButton);
    });
    EXPECT_EQ(storedFilm(7), before);
    EXPECT_EQ(storedLoans(), loans);
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    EXPECT_EQ(DM->vidrolfm->field("Pujcenokdy").asString(), "");
    EXPECT_EQ(Form1->Label29->text(), "Zapůjčit");
}

TEST_F(Form7Test, DateTheStoreCannotTakeIsRefusedBeforeAnythingIsStored)
{
    startStandard();
    moveToCd(1);
    const StoredFilm before = storedFilm(1);
    lend([&](TForm7& dialog) {
        typeText(dialog.DBEdit1, "Novák");
        dialog.DBEdit2->selectAll();
        typeText(dialog.DBEdit2, "31.2.2024");
        QTest::mouseClick(dialog.Label2, Qt::LeftButton);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].contains("není platné datum")) << errors()[0].toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(storedFilm(1), before);
        EXPECT_TRUE(storedLoansOf(1).isEmpty());
        // Corrected, the same dialog lends.
        dialog.DBEdit2->selectAll();
        typeText(dialog.DBEdit2, "28.2.2024");
        QTest::mouseClick(dialog.Label2, Qt::LeftButton);
    });
    EXPECT_EQ(storedLoansOf(1), (QList<LoanRow>{{1, QDate(2024, 2, 28), "Novák"}}));
    EXPECT_EQ(storedField(1, "Pujcenokomu"), "Novák");
}

// Through a real message box, which takes the focus from the date field and
// gives it back; keys go to whichever control has the focus, as typed.
TEST_F(Form7Test, BadDateIsReportedOnceAndKeepsTheFocusAndText)
{
    startStandard();
    moveToCd(1);
    QStringList& shown = showErrorsInMessageBoxes();
    lend([&](TForm7& dialog) {
        const auto press = [&dialog](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QCoreApplication::processEvents();
            QTest::keyClick(dialog.focusWidget(), key, modifiers);
            QTest::qWait(150);
        };
        const auto dateKeepsFocusAndText = [&dialog](const char* after) {
            EXPECT_EQ(QApplication::activeWindow(), &dialog) << after;
            EXPECT_EQ(dialog.focusWidget(), dialog.DBEdit2) << after;
            EXPECT_EQ(dialog.DBEdit2->text(), "31.2.2024") << after;
        };
        typeText(dialog.DBEdit1, "Novák");
        press(Qt::Key_Tab);
        ASSERT_EQ(dialog.focusWidget(), dialog.DBEdit2);
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(dialog.DBEdit2, "31.2.2024");

        // Leaving the date reports it once and brings the focus back.
        press(Qt::Key_Tab);
        ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
        EXPECT_TRUE(shown[0].contains("„Půjčeno kdy“")) << shown[0].toStdString();
        dateKeepsFocusAndText("the first Tab");

        // The same text again says nothing more, however the date is left.
        press(Qt::Key_Tab);
        dateKeepsFocusAndText("the second Tab");
        press(Qt::Key_Return);
        dateKeepsFocusAndText("Enter");
        QTest::mouseClick(dialog.DBEdit1, Qt::LeftButton);
        QTest::qWait(150);
        dateKeepsFocusAndText("a click into the borrower");
        EXPECT_EQ(shown.size(), 1) << shown.join("\n").toStdString();

        // "Zapůjčit" is refused with one message per click.
        QTest::mouseClick(dialog.Label2, Qt::LeftButton);
        QTest::qWait(150);
        EXPECT_EQ(shown.size(), 2) << shown.join("\n").toStdString();
        dateKeepsFocusAndText("Zapůjčit");
        QTest::mouseClick(dialog.Label4, Qt::LeftButton);
    });
    EXPECT_TRUE(storedLoansOf(1).isEmpty());
}

TEST_F(Form7Test, RefusedLogRowLeavesTheFilmUnchangedAndTheDialogOpen)
{
    writeStandardCatalogue();
    ASSERT_NO_FATAL_FAILURE(refuseLogInserts());
    ASSERT_TRUE(startWindows());
    moveToCd(1);
    const StoredFilm before = storedFilm(1);
    lend([&](TForm7& dialog) {
        typeText(dialog.DBEdit1, "Novák");
        QTest::mouseClick(dialog.Label2, Qt::LeftButton);
        EXPECT_EQ(errors().size(), 1);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Edit);
        EXPECT_EQ(DM->Pujcovna->state(), store::DataSetState::Browse);
        QTest::mouseClick(dialog.Label4, Qt::LeftButton);
    });
    EXPECT_EQ(storedFilm(1), before);
    EXPECT_EQ(storedLoans().size(), 1);  // the standard catalogue's one loan
    EXPECT_EQ(Form1->Label29->text(), "Zapůjčit");
    EXPECT_TRUE(Form1->Label1->isVisibleTo(Form1));
}

TEST_F(Form7Test, WriteProtectedCatalogueSaysSoAndLeavesNoDialogOpen)
{
    writeStandardCatalogue();
    ASSERT_TRUE(QFile::setPermissions("vidrolfm.db", QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(startWindows());
    moveToCd(1);
    DM->PjitVrtit1Click();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("jen pro čtení")) << errors()[0].toStdString();
    EXPECT_EQ(modalDialog(), nullptr);
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    EXPECT_EQ(DM->vidrolfm->field("Pujcenokdy").asString(), "");
}

TEST_F(Form7Test, EmptyCatalogueSaysWhyAndChangesNothing)
{
    writeCatalogue({});
    ASSERT_TRUE(startWindows());
    whenShownImpl([](QWidget* dialog) { EXPECT_EQ(dialog, nullptr); });
    DM->PjitVrtit1Click();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("žádný film"));
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    EXPECT_EQ(DM->vidrolfm->recordCount(), 0);
    QTest::qWait(10);
}

TEST_F(Form7Test, MenuItemAndLendingButtonBothOpenTheDialog)
{
    startStandard();
    moveToCd(7);
    auto* item = DM->MainMenu->findChild<QAction*>("PjitVrtit1");
    ASSERT_NE(item, nullptr);
    const std::function<void()> roads[] = {
        [item] { item->trigger(); },
        [] { QTest::mouseClick(Form1->Label29, Qt::LeftButton); },
    };
    for (const auto& road : roads) {
        bool shown = false;
        whenShown<TForm7>([&](TForm7& dialog) {
            shown = true;
            QTest::mouseClick(dialog.Label4, Qt::LeftButton);
        });
        road();
        EXPECT_TRUE(shown);
    }
}

} // namespace
