// SPDX-License-Identifier: GPL-2.0-or-later
// The two search dialogs driven by keys and clicks: CD search found, not found,
// not a number, "OK" without search; title search picking, arrow keys, the
// drop-down list and the type-ahead search text with its pause.
#include "dialog_fixture.h"
#include "modal_driver.h"

#include "datamodule.h"
#include "filmlookupbox.h"
#include "form1.h"
#include "form11.h"
#include "form9.h"
#include "panel.h"
#include "table.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

QString currentTitle() { return films()->field("TitulCZ").asString(); }

class CdSearchTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Two films on CD 12: "Bouře" comes first by CD (record order), "Anděl" by title.
        start({{3, "Cesta", "", "", {}}, {12, "Bouře", "", "", {}}, {12, "Anděl", "", "", {}},
               {20, "Dům", "", "", {}}});
        ASSERT_TRUE(films()->locate("CisloCD", 20));
    }

    static void byShortcut() { pressShortcut(Qt::Key_F2); }
    static void byButton() { click(Form1->Panel17); }

    // Types into the box and presses Enter; returns whether the dialog stayed open.
    static bool search(const QString& text, void (*open)() = byShortcut)
    {
        bool stayedOpen = false;
        const bool shown = withDialog<TForm11>(open, [&](TForm11* dialog) {
            EXPECT_EQ(dialog->focusWidget(), dialog->Edit1);
            EXPECT_TRUE(dialog->Edit1->text().isEmpty());
            typeText(dialog, text);
            pressKey(dialog, Qt::Key_Return);
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                pressKey(dialog, Qt::Key_Escape);
        });
        EXPECT_TRUE(shown);
        return stayedOpen;
    }
};

TEST_F(CdSearchTest, EnterMakesTheFirstFilmWithTheNumberCurrent)
{
    EXPECT_FALSE(search("12"));
    EXPECT_EQ(currentTitle(), "Bouře");
    DM->ditpodleNzvufilnu1Click();
    EXPECT_FALSE(search("3", byButton));
    EXPECT_EQ(currentTitle(), "Cesta");
    EXPECT_FALSE(search("12", byButton));
    EXPECT_EQ(currentTitle(), "Anděl") << "the first of the current order";
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(CdSearchTest, NotFoundAndEmptyCloseAndChangeNothing)
{
    for (const QString text : {"999", ""}) {
        EXPECT_FALSE(search(text));
        EXPECT_EQ(currentTitle(), "Dům");
    }
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(CdSearchTest, TextThatIsNoWholeNumberKeepsTheDialogOpenWithTheStoresMessage)
{
    EXPECT_TRUE(search("12a"));
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(currentTitle(), "Dům");
}

TEST_F(CdSearchTest, OkAndEscapeCloseWithoutSearching)
{
    withDialog<TForm11>(byShortcut, [](TForm11* dialog) {
        typeText(dialog, "12");
        click(dialog->Label30);
    });
    withDialog<TForm11>(byButton, [](TForm11* dialog) {
        typeText(dialog, "12");
        pressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(currentTitle(), "Dům");
}

class TitleSearchTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        start({{1, "Zorro", "Zorro", "", {}},
               {2, "Matrix", "The Matrix", "", {}},
               {3, "mafie", "Mob", "", {}},
               {4, "Malý princ", "The Little Prince", "", {}},
               {5, "MATKA", "Mother", "", {}},
               {6, "Anděl", "Angel", "", {}}});
        DM->ditpodleNzvufilnu1Click();
        ASSERT_TRUE(films()->locate("CisloCD", 6));
    }

    static void byShortcut() { pressShortcut(Qt::Key_F3); }
    static void byButton() { click(Form1->Panel16); }

    static QStringList listRows(FilmLookupBox* box)
    {
        QStringList rows;
        for (int r = 0; r < box->list()->model()->rowCount(); ++r)
            rows << box->list()->model()->index(r, 0).data().toString();
        return rows;
    }
};

TEST_F(TitleSearchTest, TypingNarrowsTheSearchIgnoresMismatchesAndRestartsAfterAPause)
{
    ASSERT_TRUE(withDialog<TForm9>(byShortcut, [](TForm9* dialog) {
        FilmLookupBox* box = dialog->DBLookupComboBox1;
        EXPECT_EQ(dialog->focusWidget(), box);
        EXPECT_EQ(box->currentText(), "") << "each opening starts with an empty box";
        typeText(dialog, "m");
        EXPECT_EQ(currentTitle(), "mafie");
        typeText(dialog, "A");
        EXPECT_EQ(currentTitle(), "mafie") << "letters compared without regard to case";
        typeText(dialog, "t");
        EXPECT_EQ(currentTitle(), "MATKA");
        EXPECT_EQ(box->currentText(), "MATKA");
        typeText(dialog, "r");
        EXPECT_EQ(currentTitle(), "Matrix");
        typeText(dialog, "q");
        EXPECT_EQ(currentTitle(), "Matrix") << "a character that matches nothing is dropped";
        EXPECT_EQ(box->searchText(), "mAtr");
        pressKey(dialog, Qt::Key_Backspace);
        EXPECT_EQ(box->searchText(), "");
        typeText(dialog, "ma");
        EXPECT_EQ(currentTitle(), "mafie");
        QTest::qWait(FilmLookupBox::kSearchPauseMs + 150);
        typeText(dialog, "z");
        EXPECT_EQ(box->searchText(), "z") << "after the pause a new search text";
        EXPECT_EQ(currentTitle(), "Zorro");
        pressKey(dialog, Qt::Key_Escape);
    }));
    EXPECT_EQ(currentTitle(), "Zorro") << "closing keeps the film found";
}

TEST_F(TitleSearchTest, SearchTextHoldsAtMost32Characters)
{
    const QString longTitle = "Velmi dlouhý název filmu, který nikdy nekončí";
    start({{1, longTitle, "", "", {}}, {2, "Anděl", "", "", {}}});
    withDialog<TForm9>(byShortcut, [&](TForm9* dialog) {
        typeText(dialog, longTitle);
        EXPECT_EQ(dialog->DBLookupComboBox1->searchText(), longTitle.left(FilmLookupBox::kSearchLimit));
        pressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(currentTitle(), longTitle);
}

TEST_F(TitleSearchTest, ArrowKeysMoveAlongTheCurrentOrder)
{
    withDialog<TForm9>(byButton, [](TForm9* dialog) {
        FilmLookupBox* box = dialog->DBLookupComboBox2;
        box->setFocus();
        pressKey(dialog, Qt::Key_Down);
        EXPECT_EQ(currentTitle(), "Anděl") << "an empty box starts at the first film";
        EXPECT_EQ(box->currentText(), "Angel");
        pressKey(dialog, Qt::Key_Down);
        pressKey(dialog, Qt::Key_Down);
        EXPECT_EQ(currentTitle(), "Malý princ");
        pressKey(dialog, Qt::Key_Up);
        EXPECT_EQ(currentTitle(), "mafie");
        EXPECT_EQ(box->currentText(), "Mob");
        click(dialog->Label30);
    });
    EXPECT_EQ(currentTitle(), "mafie");
}

TEST_F(TitleSearchTest, OpenListFollowsTheOrderAndItsHighlightMovesTheFilm)
{
    withDialog<TForm9>(byShortcut, [this](TForm9* dialog) {
        FilmLookupBox* box = dialog->DBLookupComboBox1;
        EXPECT_EQ(listRows(box), QStringList({"Anděl", "mafie", "Malý princ", "MATKA", "Matrix", "Zorro"}));
        pressKey(dialog, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(box->listShown());
        QTest::keyClick(box->list(), Qt::Key_Down);
        QTest::keyClick(box->list(), Qt::Key_Down);
        EXPECT_EQ(currentTitle(), "Malý princ");
        QTest::keyClick(box->list(), Qt::Key_Up, Qt::AltModifier);
        EXPECT_FALSE(box->listShown());
        pressKey(dialog, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(box->list(), Qt::Key_Down);
        QTest::keyClick(box->list(), Qt::Key_Escape);
    });
    EXPECT_EQ(currentTitle(), "MATKA") << "the film last highlighted stays current";

    DM->zenpodleslaCD1Click();
    withDialog<TForm9>(byShortcut, [this](TForm9* dialog) {
        FilmLookupBox* box = dialog->DBLookupComboBox1;
        EXPECT_EQ(listRows(box), QStringList({"Zorro", "Matrix", "mafie", "Malý princ", "MATKA", "Anděl"}));
        pressKey(dialog, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(box->list(), Qt::Key_Home);
        QTest::keyClick(box->list(), Qt::Key_Down);
        QTest::keyClick(box->list(), Qt::Key_Return);
    });
    EXPECT_EQ(currentTitle(), "Matrix") << "Enter in the open list picks and closes";
}

TEST_F(TitleSearchTest, ClickInTheOpenListPicksTheFirstFilmWithThatTitle)
{
    start({{1, "Zorro", "", "", {}}, {2, "Anděl", "", "", {}}, {3, "Anděl", "", "", {}}, {4, "Bouře", "", "", {}}});
    ASSERT_TRUE(films()->locate("CisloCD", 4));
    withDialog<TForm9>(byShortcut, [](TForm9* dialog) {
        FilmLookupBox* box = dialog->DBLookupComboBox1;
        pressKey(dialog, Qt::Key_Down, Qt::AltModifier);
        QListView* list = box->list();
        // Row 2 is the second "Anděl" (CD 3): picking its title makes the first one current.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
        EXPECT_FALSE(box->listShown());
        EXPECT_EQ(box->currentText(), "Anděl");
        EXPECT_EQ(films()->field("CisloCD").asInteger(), 2);
        pressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 2);
}

} // namespace
