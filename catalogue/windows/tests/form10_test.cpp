// SPDX-License-Identifier: GPL-2.0-or-later
// The delete question driven by keys and clicks: what it shows, "ANO" deleting
// only the film record, "NE" changing nothing, an empty catalogue, and a film
// that another program lent or changed while the question was open.
#include "dialog_fixture.h"
#include "modal_driver.h"
#include "second_program_driver.h"

#include "datamodule.h"
#include "dbcontrols.h"
#include "form1.h"
#include "form10.h"
#include "panel.h"
#include "table.h"

#include <QDir>
#include <QLabel>

namespace {

int loanRowsOf(int cd)
{
    store::Table loans("pujcovna.db");
    loans.open();
    int rows = 0;
    for (int p = 0; p < loans.recordCount(); ++p)
        rows += loans.valueAt(p, loans.fieldIndex("CisloCD")).toInt() == cd;
    return rows;
}

class Form10Test : public DialogFixture {
protected:
    static void byShortcut() { pressShortcut(Qt::Key_Delete, Qt::ControlModifier); }
    static void byButton() { click(Form1->Panel14); }
};

TEST_F(Form10Test, AnoDeletesALentFilmAndKeepsItsLoanRows)
{
    start({{1, "Zlatý poklad", "Golden Treasure", "", {}},
           {2, "Chata v horách", "Mountain Hut", "", "Jan Novák"},
           {7, "Anděl", "Angel", "", {}}});
    ASSERT_TRUE(films()->locate("CisloCD", 2));
    ASSERT_EQ(loanRowsOf(2), 1);
    QStringList shown;
    ASSERT_TRUE(withDialog<TForm10>(byShortcut, [&](TForm10* question) {
        shown = {question->DBEdit13->text(), question->DBEdit8->text(), question->DBEdit9->text()};
        click(question->Label2);
    }));
    EXPECT_EQ(shown, QStringList({"2", "Chata v horách", "Mountain Hut"}));
    EXPECT_EQ(films()->recordCount(), 2);
    EXPECT_FALSE(films()->locate("CisloCD", 2) && films()->field("CisloCD").asInteger() == 2);
    EXPECT_EQ(loanRowsOf(2), 1) << "the loan log keeps the deleted film's rows";
}

TEST_F(Form10Test, QuestionShowsTheBeginningOfLongTitlesAndWhoHasALentFilm)
{
    start({{1, "Piráti z Karibiku: Prokletí Černé perly", "Pirates of the Caribbean: The Curse of the Black Pearl", "",
            "Jan Novák"},
           {2, "Anděl", "Angel", "", {}}});
    struct Case {
        int cd;
        const char* borrower;  // empty: the film is at home
    };
    for (const Case& c : {Case{1, "Jan Novák"}, Case{2, ""}}) {
        SCOPED_TRACE(c.cd);
        ASSERT_TRUE(films()->locate("CisloCD", c.cd));
        withDialog<TForm10>(byButton, [&](TForm10* question) {
            for (DBEdit* title : {question->DBEdit8, question->DBEdit9})
                EXPECT_EQ(title->cursorPosition(), 0) << title->text().toStdString();
            // A title cut by the field's width is whole in its tooltip; one that fits has none.
            EXPECT_EQ(question->DBEdit9->toolTip(), c.cd == 1 ? films()->field("TitulEN").asString() : QString());
            EXPECT_EQ(question->DBEdit8->toolTip(), QString()) << "the Czech title fits";
            EXPECT_EQ(question->Label3->isVisible(), *c.borrower != 0);
            if (*c.borrower) {
                EXPECT_TRUE(question->Label3->text().contains(c.borrower)) << question->Label3->text().toStdString();
            }
            // The note and the question do not overlap.
            EXPECT_FALSE(question->Label3->isVisible()
                         && question->Label3->geometry().intersects(question->Label1->geometry()));
            click(question->Label4);
        });
    }
}

TEST_F(Form10Test, AfterDeletionTheNextFilmIsShown)
{
    start({{1, "Zlatý poklad", "", "", {}}, {2, "Chata v horách", "", "", "Jan Novák"}, {7, "Anděl", "", "", {}}});
    ASSERT_TRUE(films()->locate("CisloCD", 2));
    withDialog<TForm10>(byButton, [](TForm10* question) { click(question->Label2); });
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 7);
    QStringList details;
    for (const DBText* display : Form1->Panel4->findChildren<DBText*>())
        details << display->text();
    EXPECT_TRUE(details.contains("7") && details.contains("Anděl")) << details.join(", ").toStdString();
    EXPECT_TRUE(Form1->Label1->isVisibleTo(Form1)) << "the lending display follows the film at home";
}

TEST_F(Form10Test, NeChangesNothing)
{
    start({{1, "Zlatý poklad", "", "", {}}, {2, "Chata v horách", "", "", {}}});
    ASSERT_TRUE(films()->locate("CisloCD", 2));
    for (const auto& open : {byShortcut, byButton})
        ASSERT_TRUE(withDialog<TForm10>(open, [](TForm10* question) { click(question->Label4); }));
    EXPECT_EQ(films()->recordCount(), 2);
    EXPECT_EQ(films()->field("CisloCD").asInteger(), 2);
}

TEST_F(Form10Test, AnoOnAnEmptyCatalogueReportsTheErrorAndStaysOpen)
{
    start({});
    bool stayedOpen = false;
    withDialog<TForm10>(byButton, [&](TForm10* question) {
        EXPECT_EQ(question->DBEdit13->text(), "");
        click(question->Label2);
        stayedOpen = question->isVisible();
        click(question->Label4);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(errors().size(), 1);
}

TEST_F(Form10Test, AFilmAnotherProgramChangedWhileTheQuestionWasOpenIsKept)
{
    start({{1, "Zlatý poklad", "", "", {}}, {7, "Anděl", "Angel", "", {}}});
    SecondProgram other(QDir::currentPath());
    ASSERT_TRUE(other.ready());
    const struct {
        const char* meanwhile;
        const char* message;
    } cases[] = {
        {"lend 7 Petr Malý", "Film „Anděl“ mezitím zapůjčil jiný program (půjčeno komu: Petr Malý); nebyl odstraněn."},
        {"dolby 7", "Záznam tabulky „vidrolfm“ mezitím změnil jiný program (pole Dolby, Stav); nebyl odstraněn."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        errors().clear();
        ASSERT_TRUE(films()->locate("CisloCD", 7));
        bool closed = false;
        withDialog<TForm10>(byButton, [&](TForm10* question) {
            EXPECT_EQ(other.command(c.meanwhile), "ok");
            click(question->Label2);
            closed = !question->isVisible();
        });
        EXPECT_TRUE(closed) << "the question closes; the window shows the film as stored";
        EXPECT_EQ(films()->recordCount(), 2);
        ASSERT_EQ(errors().size(), 1);
        EXPECT_EQ(errors().first().toStdString(), c.message);
    }
    EXPECT_EQ(films()->field("Pujcenokomu").asString().toStdString(), "Petr Malý");
}

} // namespace
