// SPDX-License-Identifier: GPL-2.0-or-later
// The lending history panel: the current film's loans, newest first, following
// every move and every new loan.
#include "lending_fixture.h"

#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "form14.h"
#include "loan.h"
#include "query.h"
#include "table.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

namespace {

// Checks that the history panel shows the loans of the film the main table stands on. The fixture
// adds three loans of CD 1 to the standard catalogue before the windows start, then shows the
// panel through its menu command. Tests move the film table or lend and return, and read the panel
// back through its grid's model, so they see what the user sees. The query behind the grid has to
// be run again after a move or a new loan.
class Form14Test : public LendingFixture {
protected:
    void SetUp() override
    {
        LendingFixture::SetUp();
        writeStandardCatalogue();
        // CD 1 lent three times, the log not in date order.
        store::Table loans("pujcovna.db");
        loans.open();
        // The years run 2023, 2024, 2022, neither rising nor falling, so the order in the panel
        // can come only from the query's sorting.
        const LoanRow rows[] = {{1, QDate(2023, 5, 1), "Petr"}, {1, QDate(2024, 1, 10), "Jana"},
                                {1, QDate(2022, 12, 24), "Karel"}};
        for (const LoanRow& row : rows) {
            loans.append();
            loans.field("CisloCD").setAsInteger(row.cd);
            loans.field("DatumPujceni").setAsDate(row.date);
            loans.field("Pujcenokomu").setAsString(row.borrower);
            loans.post();
        }
        loans.close();
        ASSERT_TRUE(startWindows());
        toggle();
        ASSERT_TRUE(Form14->isVisible());
    }

    // The action is found by its object name, so renaming it breaks this lookup.
    static void toggle() { DM->MainMenu->findChild<QAction*>("Zobrazitpanelhistoriepjovn1")->trigger(); }

    // The panel's rows as "date / borrower".
    static QStringList shown()
    {
        QAbstractItemModel* grid = Form14->RxDBGrid1->model();
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row)
            rows << grid->index(row, 0).data().toString() + " / " + grid->index(row, 1).data().toString();
        return rows;
    }
};

TEST_F(Form14Test, ThreeLoansNewestFirstUnderTheFieldNames)
{
    moveToCd(1);
    EXPECT_EQ(DM->PujcovnaSQL->sql(), "select * from pujcovna where cislocd=(:cd) order by DatumPujceni desc");
    EXPECT_EQ(shown(), (QStringList{"10.1.2024 / Jana", "1.5.2023 / Petr", "24.12.2022 / Karel"}));
    EXPECT_EQ(Form14->RxDBGrid1->columnTitle(0), "DatumPujceni");
    EXPECT_EQ(Form14->RxDBGrid1->columnTitle(1), "Pujcenokomu");
    EXPECT_EQ(Form14->RxDBGrid1->columnWidth(1), 142);
    EXPECT_EQ(Form14->windowTitle(), "Historie půjčování");
    EXPECT_EQ(Form14->pos(), QPoint(467, 148));
}

TEST_F(Form14Test, FollowsTheCurrentFilm)
{
    moveToCd(2);
    EXPECT_EQ(shown(), QStringList{"5.3.2024 / Jan Novák"});
    moveToCd(7);
    EXPECT_TRUE(shown().isEmpty());
    // A film without loans empties the rows but keeps the query open with its two columns.
    EXPECT_EQ(Form14->RxDBGrid1->model()->columnCount(), 2);
    moveToCd(1);
    EXPECT_EQ(shown().size(), 3);
    // A new record has no number yet: the query closes and the panel empties.
    DM->vidrolfm->append();
    EXPECT_FALSE(DM->PujcovnaSQL->isOpen());
    EXPECT_TRUE(shown().isEmpty());
    DM->vidrolfm->cancel();
    EXPECT_EQ(shown().size(), 3);
}

// The three loans become four, and 2.2.2025 is later than 10.1.2024, so the new one comes first.
// The return changes the film but not the log, so the panel stays as it was.
TEST_F(Form14Test, NewLoanShowsAtOnceAndAReturnAddsNothing)
{
    moveToCd(1);
    DM->vidrolfm->edit();
    DM->vidrolfm->field("Pujcenokomu").setAsString("Zdeněk");
    DM->vidrolfm->field("Pujcenokdy").setAsString("2.2.2025");
    lending::postLoan(*DM->vidrolfm, *DM->Pujcovna);
    EXPECT_EQ(shown().first(), "2.2.2025 / Zdeněk");
    EXPECT_EQ(shown().size(), 4);
    lending::returnCd(*DM->vidrolfm);
    EXPECT_EQ(shown().size(), 4);
    EXPECT_EQ(shown().first(), "2.2.2025 / Zdeněk");
}

// Closing must leave the Form14 object alive, because the command shows the same panel again and
// it must still follow the film.
TEST_F(Form14Test, CommandTogglesThePanelAndTheCloseBoxOnlyHidesIt)
{
    toggle();
    EXPECT_FALSE(Form14->isVisible());
    toggle();
    EXPECT_TRUE(Form14->isVisible());
    Form14->close();
    EXPECT_FALSE(Form14->isVisible());
    toggle();
    EXPECT_TRUE(Form14->isVisible());
    moveToCd(2);
    EXPECT_EQ(shown(), QStringList{"5.3.2024 / Jan Novák"});
}

} // namespace
