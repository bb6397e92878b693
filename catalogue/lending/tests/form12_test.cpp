// SPDX-License-Identifier: GPL-2.0-or-later
// The mass lending and return dialog against the standard catalogue.
#include "lending_fixture.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "form12.h"
#include "memorydata.h"
#include "table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Checks the dialog that lends or returns a run of CDs typed one after another. The fixture starts
// the standard catalogue and opens a dialog; a test picks a mode, types numbers through enter()
// and compares the result list, newest row on top, with what the stored film and loan log hold.
// Films 1 and 7 start at home and film 2 is lent to Jan Novák since 5.3.2024, with one row in the
// log, so a log size of 1 afterwards means that no loan was added. ResultRow prints itself so that
// a failed comparison shows its rows.
struct ResultRow {
    QString cd, title, borrower, date;
    bool operator==(const ResultRow&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ResultRow& r)
    {
        return out << '[' << r.cd.toStdString() << " | " << r.title.toStdString() << " | "
                   << r.borrower.toStdString() << " | " << r.date.toStdString() << ']';
    }
};

class Form12Test : public LendingFixture {
protected:
    void SetUp() override
    {
        LendingFixture::SetUp();
        startStandard();
        open();
    }

    // The dialog was made over Form1, so it is released before the base class cleans up.
    void TearDown() override
    {
        dialog_.reset();
        LendingFixture::TearDown();
    }

    // When a test calls this again, the new dialog is built before the assignment destroys the old
    // one. The wait matters for the tests that look at the focus.
    void open()
    {
        dialog_ = std::make_unique<TForm12>(Form1);
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    // Qt emits activated() for a choice by the user but not for setCurrentIndex(), so the signal
    // is sent by hand. Item 0 lends, item 1 returns.
    void chooseMode(int item)
    {
        dialog_->ComboBox1->setCurrentIndex(item);
        emit dialog_->ComboBox1->activated(item);
    }

    void enter(const QString& number)
    {
        dialog_->Edit3->setText(number);
        QTest::keyClick(dialog_->Edit3, Qt::Key_Return);
    }

    // The mode comes first because choosing it puts today's date into Edit2 and would overwrite a
    // date set earlier.
    void lendingTo(const QString& name, const QString& date)
    {
        chooseMode(0);
        dialog_->Edit1->setText(name);
        dialog_->Edit2->setText(date);
    }

    // The result list from the top (newest) down.
    QList<ResultRow> results() const
    {
        MemoryData* list = dialog_->RxMemoryData1;
        QList<ResultRow> rows;
        for (int row = 0; row < list->recordCount(); ++row)
            rows.push_back({list->textAt(row, 0), list->textAt(row, 1), list->textAt(row, 2), list->textAt(row, 3)});
        return rows;
    }

    std::unique_ptr<TForm12> dialog_;
};

// The second entry meets the loan the first one stored, so it adds a row with the "Již zapůjčena"
// prefix and the present borrower, but no second log row.
TEST_F(Form12Test, LendingTheSameNumberTwiceLendsOnce)
{
    lendingTo("Novák", "1.2.2024");
    enter("1");
    enter("1");
    EXPECT_EQ(results(), (QList<ResultRow>{{"1", "Již zapůjčena - Zlatý poklad", "Novák", "1.2.2024"},
                                           {"1", "Zlatý poklad", "Novák", "1.2.2024"}}));
    EXPECT_EQ(storedLoansOf(1), (QList<LoanRow>{{1, QDate(2024, 2, 1), "Novák"}}));
    EXPECT_EQ(storedField(1, "Pujcenokomu"), "Novák");
    EXPECT_EQ(storedField(1, "Pujcenokdy"), "1.2.2024");
    EXPECT_EQ(dialog_->Edit3->text(), "");
}

// The first return empties the borrower and the second finds the CD at home. The log stays at its
// one row, as a return writes none.
TEST_F(Form12Test, ReturningTheSameNumberTwiceReturnsOnce)
{
    chooseMode(1);
    enter("2");
    enter("2");
    EXPECT_EQ(results(), (QList<ResultRow>{{"2", "Kazeta není zapůjčena - Chata v horách", "", ""},
                                           {"2", "Chata v horách", "vraceno", today()}}));
    EXPECT_EQ(storedField(2, "Pujcenokomu"), "");
    // The film keeps the date of its last loan; an empty borrower alone marks it as returned.
    EXPECT_EQ(storedField(2, "Pujcenokdy"), "5.3.2024");
    EXPECT_EQ(storedLoans().size(), 1);
}

TEST_F(Form12Test, NumbersNamingNoFilmChangeNothingInEitherMode)
{
    const QList<StoredFilm> before = {storedFilm(1), storedFilm(2), storedFilm(7)};
    for (int mode : {0, 1}) {
        if (mode == 0)
            lendingTo("Novák", "1.2.2024");
        else
            chooseMode(1);
        // When lending, the borrower column carries the refusal instead of the typed name; when
        // returning it stays empty.
        const QString borrower = mode == 0 ? "nelze zapůjčit" : "";
        struct Case {
            QString typed;
            QString shownCd;
        };
        // A leading zero finds film 7 but is not its number; text that is no
        // whole number cannot name a CD and is shown with an empty number.
        const Case cases[] = {{"99", "99"}, {"07", "7"}, {"abc", ""}, {"1.5", ""}, {"99999999999", ""}};
        // 99999999999 is beyond the largest 32-bit integer, 2147483647, and ends with an empty
        // number just as "abc" does. Both modes run through the same five texts, and the films are
        // compared once after them.
        for (const Case& c : cases) {
            enter(c.typed);
            ASSERT_FALSE(results().isEmpty());
            EXPECT_EQ(results().first(), (ResultRow{c.shownCd, "Neexistující číslo CD", borrower, ""}))
                << c.typed.toStdString() << " in mode " << mode;
        }
    }
    EXPECT_EQ((QList<StoredFilm>{storedFilm(1), storedFilm(2), storedFilm(7)}), before);
    EXPECT_EQ(storedLoans().size(), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

// Name and date are good here, so the missing number is the sole reason why nothing happens.
// Blanks count as empty.
TEST_F(Form12Test, EmptyEntryIsIgnored)
{
    lendingTo("Novák", "1.2.2024");
    enter("");
    enter("  ");
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(storedLoans().size(), 1);
}

// February has no 31st day. The number stays in its field, so after correcting the date Enter is
// enough to try again, and the film table must not be left in the middle of an edit.
TEST_F(Form12Test, DateTheStoreCannotTakeChangesNothingAndKeepsTheNumber)
{
    const StoredFilm before = storedFilm(1);
    lendingTo("Novák", "31.2.2024");
    enter("1");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("není platné datum"));
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(storedFilm(1), before);
    EXPECT_EQ(storedLoans().size(), 1);
    EXPECT_EQ(dialog_->Edit3->text(), "1");
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
}

// The date is looked at only when an entry would really lend. Number 99 has no film and 2 is
// already out, so both get their rows; 1 is at home and runs into the date.
TEST_F(Form12Test, EntriesThatWouldNotLendGetTheirRowsDespiteABadDate)
{
    lendingTo("Novák", "31.2.2024");
    enter("99");  // no such CD
    enter("2");   // lent to Jan Novák
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    ASSERT_EQ(results().size(), 2);
    EXPECT_EQ(results()[0].title, "Již zapůjčena - Chata v horách");
    EXPECT_EQ(results()[1], (ResultRow{"99", "Neexistující číslo CD", "nelze zapůjčit", ""}));
    EXPECT_EQ(dialog_->Edit3->text(), "");
    // Only the entry that would lend meets the date, once, naming the dialog's caption.
    enter("1");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("„Datum“")) << errors()[0].toStdString();
    EXPECT_EQ(results().size(), 2);
    EXPECT_EQ(storedLoans().size(), 1);
}

TEST_F(Form12Test, RefusedLogRowLeavesTheFilmWholeAndAddsNoResult)
{
    // A fatal failure inside a helper ends just that helper; this macro ends the test as well,
    // which would otherwise go on with a log that still accepts rows.
    ASSERT_NO_FATAL_FAILURE(refuseLogInserts());
    const StoredFilm before = storedFilm(1);
    lendingTo("Novák", "1.2.2024");
    enter("1");
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(storedFilm(1), before);
    EXPECT_EQ(storedLoans().size(), 1);
    EXPECT_EQ(DM->vidrolfm->state(), store::DataSetState::Browse);
    // Besides the file, the record in memory and the main window's button must be back to "not
    // lent".
    EXPECT_EQ(DM->vidrolfm->field("Pujcenokomu").asString(), "");
    EXPECT_EQ(Form1->Label29->text(), "Zapůjčit");
    EXPECT_EQ(dialog_->Edit3->text(), "1");
}

// Returning needs no name or date, so both fields are off and the focus goes to the number; back
// in lending the focus lands on the date, which was reset from 1.1.2020 to today.
TEST_F(Form12Test, SwitchingModesResetsTheDateAndKeepsTheName)
{
    lendingTo("Novák", "1.1.2020");
    chooseMode(1);
    EXPECT_FALSE(dialog_->Edit1->isEnabled());
    EXPECT_FALSE(dialog_->Edit2->isEnabled());
    EXPECT_TRUE(dialog_->Edit3->isEnabled());
    EXPECT_EQ(dialog_->focusWidget(), dialog_->Edit3);
    chooseMode(0);
    EXPECT_TRUE(dialog_->Edit1->isEnabled());
    EXPECT_TRUE(dialog_->Edit2->isEnabled());
    EXPECT_EQ(dialog_->Edit2->text(), today());
    EXPECT_EQ(dialog_->Edit1->text(), "Novák");
    EXPECT_EQ(dialog_->focusWidget(), dialog_->Edit2);
    // Enter in the name field moves on to the number.
    QTest::keyClick(dialog_->Edit1, Qt::Key_Return);
    EXPECT_EQ(dialog_->focusWidget(), dialog_->Edit3);
}

TEST_F(Form12Test, RunOfEntriesListsNewestFirstAndLeavesTheLastFilmFound)
{
    lendingTo("Eva", today());
    for (const char* number : {"1", "7", "99"})
        enter(number);
    const QList<ResultRow> rows = results();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cd, "99");
    EXPECT_EQ(rows[1], (ResultRow{"7", "Anděl", "Eva", today()}));
    EXPECT_EQ(rows[2], (ResultRow{"1", "Zlatý poklad", "Eva", today()}));
    EXPECT_EQ(dialog_->RxMemoryData1->recNo(), 0);
    // Number 99 found nothing and so did not move the film table, which still stands on 7, the
    // last film found. The button offers a return because 7 has just been lent.
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asString(), "7");
    EXPECT_EQ(Form1->Label29->text(), "Vrátit");
}

TEST_F(Form12Test, ReopenedDialogStartsAfresh)
{
    lendingTo("Novák", "1.2.2024");
    enter("1");
    dialog_->Label30Click();
    EXPECT_FALSE(dialog_->isVisible());
    open();
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(dialog_->Edit1->text(), "");
    EXPECT_EQ(dialog_->Edit3->text(), "");
    EXPECT_EQ(dialog_->Edit2->text(), today());
    // No mode is chosen yet, so the three fields stay disabled and the focus waits on the mode
    // box.
    EXPECT_EQ(dialog_->ComboBox1->currentIndex(), -1);
    for (QLineEdit* edit : {dialog_->Edit1, dialog_->Edit2, dialog_->Edit3})
        EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(dialog_->focusWidget(), dialog_->ComboBox1);
}

TEST_F(Form12Test, EditingAndDeletingResultRowsLeavesTheCatalogueAlone)
{
    lendingTo("Novák", "1.2.2024");
    enter("1");
    enter("7");
    QAbstractItemModel* grid = dialog_->DBGrid2->model();
    // Row 1 is the loan of CD 1, since 7 was entered later and sits above it; column 2 is the
    // borrower.
    EXPECT_TRUE(grid->flags(grid->index(1, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->setData(grid->index(1, 2), "Někdo jiný", Qt::EditRole));
    EXPECT_EQ(results()[1].borrower, "Někdo jiný");
    dialog_->deleteResultRow(0);
    EXPECT_EQ(results(), (QList<ResultRow>{{"1", "Zlatý poklad", "Někdo jiný", "1.2.2024"}}));
    EXPECT_EQ(storedField(1, "Pujcenokomu"), "Novák");
    EXPECT_EQ(storedField(7, "Pujcenokomu"), "Novák");
    // The log holds the standard loan and the two made here, whatever became of the result rows.
    EXPECT_EQ(storedLoans().size(), 3);
}

} // namespace
