// Two programs on one catalogue folder lend the same CD: exactly one loan is
// stored, the other program is refused with a message.
#include "lending_fixture.h"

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

} // namespace
