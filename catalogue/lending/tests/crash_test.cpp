// A program killed in the middle of loans never leaves a film lent without its
// log row, nor a log row without the film's loan.
#include "lending_fixture.h"

#include "field_text.h"
#include "table.h"

#include <QProcess>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>

namespace {

class CrashTest : public LendingFixture {
protected:
    // Rows of the log as another program sees them while the child writes.
    static int logRows()
    {
        sqlite3* db = nullptr;
        int rows = -1;
        if (sqlite3_open_v2("pujcovna.db", &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            sqlite3_stmt* count = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pujcovna", -1, &count, nullptr) == SQLITE_OK
                && sqlite3_step(count) == SQLITE_ROW)
                rows = sqlite3_column_int(count, 0);
            sqlite3_finalize(count);
        }
        sqlite3_close(db);
        return rows;
    }
};

TEST_F(CrashTest, KilledDuringLoansLeavesFilmAndLogInStep)
{
    writeCatalogue({{1, "Zlatý poklad", "Golden Treasure", "", {}}});
    QRandomGenerator random(20240305);
    int loansSeen = 0;
    for (int run = 0; run < 30; ++run) {
        QProcess child;
        child.start(LOAN_CRASH_CHILD, {folder_.path()});
        ASSERT_TRUE(child.waitForStarted());
        // Once the child is lending, kill it at a random moment of its loop.
        const int start = int(storedLoans().size());
        QElapsedTimer waited;
        waited.start();
        while (logRows() <= start && waited.elapsed() < 20000)
            QThread::msleep(2);
        QThread::msleep(random.bounded(40));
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
    EXPECT_GE(loansSeen, 30);
}

} // namespace
