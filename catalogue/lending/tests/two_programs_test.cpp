// SPDX-License-Identifier: GPL-2.0-or-later
// Two programs on one catalogue folder: of two loans of the same CD exactly
// one is stored and the other program is refused with a message; a return
// takes back only the loan the window shows.
#include "lending_fixture.h"

#include "datamodule.h"
#include "second_program_driver.h"
#include "store_error.h"
#include "table.h"

#include <QProcess>

namespace {

class Program {
public:
    explicit Program(const QString& folder)
    {
        process_.start(LOAN_RACE_CHILD, {folder});
        EXPECT_EQ(answer(), "ready");
    }
    ~Program()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
    }
    QString command(const QString& line)
    {
        process_.write((line + "\n").toUtf8());
        return answer();
    }

private:
    QString answer()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(20000))
                return "<no answer: " + QString::fromUtf8(process_.readAllStandardError()) + ">";
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    QProcess process_;
};

class TwoPrograms : public LendingFixture {};

TEST_F(TwoPrograms, BothLendingOneCdStoreExactlyOneLoan)
{
    writeCatalogue({{1, "Zlatý poklad", "Golden Treasure", "", {}}});
    {
        // Both start their loan while the CD is at home; both then store it.
        Program first(folder_.path()), second(folder_.path());
        EXPECT_EQ(first.command("begin Alena"), "ok");
        EXPECT_EQ(second.command("begin Bedřich"), "ok");
        EXPECT_EQ(first.command("post"), "ok");
        const QString refused = second.command("post");
        EXPECT_TRUE(refused.startsWith("refused: ") && refused.contains("mezitím změnil jiný program"))
            << refused.toStdString();
    }
    EXPECT_EQ(storedField(1, "Pujcenokomu"), "Alena");
    EXPECT_EQ(storedLoans(), (QList<LoanRow>{{1, QDate(2024, 3, 5), "Alena"}}));
}

TEST_F(TwoPrograms, ProgramThatStillShowsTheCdAtHomeIsRefused)
{
    writeCatalogue({{1, "Zlatý poklad", "Golden Treasure", "", {}}});
    {
        // The second program read the film before the first lent it.
        Program first(folder_.path()), second(folder_.path());
        EXPECT_EQ(first.command("begin Alena"), "ok");
        EXPECT_EQ(first.command("post"), "ok");
        EXPECT_EQ(second.command("begin Bedřich"),
                  "refused: CD číslo 1 mezitím zapůjčil jiný program (půjčeno komu: Alena). Půjčka nebyla zapsána.");
    }
    EXPECT_EQ(storedField(1, "Pujcenokomu"), "Alena");
    EXPECT_EQ(storedLoans().size(), 1);
}

TEST_F(TwoPrograms, AReturnTakesBackOnlyTheLoanTheWindowShows)
{
    startStandard();
    moveToCd(2);
    // Each step: what the other program does while the window shows the CD lent.
    const struct {
        QStringList meanwhile;
        const char* refusal;
        const char* borrower;   // stored and shown afterwards
    } steps[] = {
        {{"return 2", "lend 2 Petr Malý"},
         "CD číslo 2 mezitím vrátil jiný program a zapůjčil je znovu (půjčeno komu: Petr Malý). Nic nebylo vráceno.",
         "Petr Malý"},
        {{"return 2"}, "CD číslo 2 mezitím vrátil jiný program; není co vracet.", ""},
    };
    SecondProgram other(folder_.path());
    ASSERT_TRUE(other.ready());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.refusal);
        ASSERT_FALSE(DM->vidrolfm->field("Pujcenokomu").asString().isEmpty());
        for (const QString& command : step.meanwhile)
            ASSERT_EQ(other.command(command), "ok") << command.toStdString();
        const QList<LoanRow> loans = storedLoans();
        try {
            DM->PjitVrtit1Click();
            ADD_FAILURE() << "returned";
        } catch (const store::StoreError& error) {
            EXPECT_EQ(error.message().toStdString(), step.refusal);
        }
        EXPECT_EQ(storedField(2, "Pujcenokomu").toStdString(), step.borrower);
        EXPECT_EQ(storedLoans(), loans);
        EXPECT_EQ(DM->vidrolfm->field("Pujcenokomu").asString().toStdString(), step.borrower);
    }
}

} // namespace
