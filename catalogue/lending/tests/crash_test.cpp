// A program killed in the middle of loans never leaves a film lent without its
// log row, nor a log row without the film's loan.
#include "lending_fixture.h"

#include "field_text.h"
#include "table.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <iostream>

namespace {

class CrashTest : public LendingFixture {};

TEST_F(CrashTest, KilledDuringLoansLeavesFilmAndLogInStep)
{
    writeCatalogue({{1, "Zlatý poklad", "Golden Treasure", "", {}}});
    QRandomGenerator random(20240305);
    int loansSeen = 0;
    for (int run = 0; run < 30; ++run) {
        QProcess child;
        child.start(LOAN_CRASH_CHILD, {folder_.path()});
        ASSERT_TRUE(child.waitForStarted());
        QThread::msleep(40 + random.bounded(200));
        ASSERT_EQ(child.state(), QProcess::Running) << "the loan loop ended by itself";
        child.kill();
        ASSERT_TRUE(child.waitForFinished());

        // Loans n = 1 .. L, each on its own day, in order and without gaps.
        const QList<LoanRow> loans = storedLoans();
        for (int n = 1; n <= loans.size(); ++n)
            ASSERT_EQ(loans[n - 1], (LoanRow{1, QDate(2000, 1, 1).addDays(n), QString("B%1").arg(n)}))
                << "run " << run;
        // The film holds the last loan's date; lent, also its borrower.
        const QString lastDate = loans.isEmpty() ? QString() : store::fieldtext::shortDate(loans.last().date);
        EXPECT_EQ(storedField(1, "Pujcenokdy"), lastDate) << "run " << run << ", " << loans.size() << " loans";
        const QString borrower = storedField(1, "Pujcenokomu");
        EXPECT_TRUE(borrower.isEmpty() || (!loans.isEmpty() && borrower == loans.last().borrower))
            << "run " << run << ": film lent to " << borrower.toStdString();
        loansSeen = int(loans.size());
    }
    EXPECT_GT(loansSeen, 60) << "the child made too few loans to test anything";
    std::cout << loansSeen << " loans in 30 runs\n";
}

} // namespace
