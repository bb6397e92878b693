// SPDX-License-Identifier: GPL-2.0-or-later
// The loan overview's data without its window: days out across month and year
// ends, the CD lent now, borrowers in order of the CDs they have and then of
// their names in Czech order, each borrower's log with what is still out, the
// order of loans of one day and the title of a CD of two films, and
// the CSV of the lent CDs.
#include "loan_overview.h"
#include "table.h"
#include "test_catalogue.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

TEST(DaysOut, CountsWholeDaysAcrossMonthAndYearEnds)
{
    const std::tuple<QDate, QDate, int> cases[] = {
        {{2024, 3, 5}, {2024, 3, 5}, 0},
        {{2024, 1, 28}, {2024, 3, 1}, 33},   // a leap February
        {{2023, 1, 28}, {2023, 3, 1}, 32},
        {{2023, 12, 20}, {2024, 1, 5}, 16},  // the year end
        {{2022, 12, 31}, {2024, 1, 1}, 366},
        {{}, {2024, 1, 1}, 0},               // a film without a date
    };
    for (const auto& [lent, today, days] : cases)
        EXPECT_EQ(daysOut(lent, today), days) << lent.toString(Qt::ISODate).toStdString();
}

class LoanOverviewData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        writeCatalogue({{1, "Čelisti", "", "", {}}, {2, "Kolja", "", "", {}}, {3, "Pelíšky", "", "", {}}});
    }
    void TearDown() override { QDir::setCurrent(previousDir_); }

    static void lendNow(int cd, const QString& borrower, QDate date)
    {
        store::Table films("vidrolfm.db");
        films.open();
        ASSERT_TRUE(films.locate("CisloCD", cd));
        films.edit();
        films.field("Pujcenokomu").setAsString(borrower);
        films.field("Pujcenokdy").setAsDate(date);
        films.post();
    }
    static void logLoan(int cd, const QString& borrower, QDate date)
    {
        store::Table loans("pujcovna.db");
        loans.open();
        loans.append();
        loans.field("CisloCD").setAsInteger(cd);
        loans.field("DatumPujceni").setAsDate(date);
        loans.field("Pujcenokomu").setAsString(borrower);
        loans.post();
    }

    QTemporaryDir folder_;
    QString previousDir_;
};

TEST_F(LoanOverviewData, LentCdsBorrowersAndTheirLogs)
{
    lendNow(1, "Dvořák", {2024, 1, 10});
    lendNow(2, "Čermák", {2024, 2, 1});
    logLoan(1, "Dvořák", {2023, 5, 1});   // an earlier loan of the same CD, returned
    logLoan(1, "Dvořák", {2024, 1, 10});
    logLoan(2, "Čermák", {2024, 2, 1});
    logLoan(9, "Hora", {2022, 6, 1});     // a film deleted since
    logLoan(3, "Chalupa", {2023, 7, 7});
    logLoan(3, "", {2023, 8, 8});         // a row without a borrower counts for nobody

    LoanOverview overview;
    overview.load({2024, 2, 11});

    ASSERT_EQ(overview.lent().size(), 2);
    const auto lentCd = [](const LentCd& c) { return std::tuple(c.cd, c.title, c.borrower, c.lent, c.daysOut); };
    EXPECT_EQ(lentCd(overview.lent()[0]), std::tuple(1, QString("Čelisti"), QString("Dvořák"), QDate(2024, 1, 10), 32));
    EXPECT_EQ(lentCd(overview.lent()[1]), std::tuple(2, QString("Kolja"), QString("Čermák"), QDate(2024, 2, 1), 10));

    // Most CDs out first, then Czech order: "Č" after "C" and before "D", "ch" after "h".
    QList<std::tuple<QString, int, int>> borrowers;
    for (const Borrower& b : overview.borrowers())
        borrowers.push_back({b.name, b.cdsNow, b.loans});
    EXPECT_EQ(borrowers, (QList<std::tuple<QString, int, int>>{
                             {"Čermák", 1, 1}, {"Dvořák", 1, 2}, {"Hora", 0, 1}, {"Chalupa", 0, 1}}));

    const auto logged = [&overview](const QString& borrower) {
        QList<std::tuple<qint64, QString, QDate, bool>> rows;
        for (const LoggedLoan& loan : overview.loansOf(borrower))
            rows.push_back({loan.cd, loan.title, loan.date, loan.stillOut});
        return rows;
    };
    EXPECT_EQ(logged("Dvořák"), (QList<std::tuple<qint64, QString, QDate, bool>>{
                                    {1, "Čelisti", {2024, 1, 10}, true}, {1, "Čelisti", {2023, 5, 1}, false}}));
    EXPECT_EQ(logged("Hora"), (QList<std::tuple<qint64, QString, QDate, bool>>{{9, "", {2022, 6, 1}, false}}));
    EXPECT_EQ(logged("Chalupa"), (QList<std::tuple<qint64, QString, QDate, bool>>{{3, "Pelíšky", {2023, 7, 7}, false}}));
}

// Loans of one day keep the order the files hold them in; a lent CD of two
// films is named by the film lent last, a CD at home by its first film.
TEST_F(LoanOverviewData, LoansOfOneDayKeepTheFilesOrderAndACdOfTwoFilmsHasOneTitle)
{
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    QDir::setCurrent(other.path());
    writeCatalogue({{5, "Ran", "", "", "Eva"}, {3, "Kolja", "", "", "Adam"}, {6, "Alien", "", "", "Eva"},
                    {6, "Vetřelec", "", "", "Eva"}, {8, "Obecná škola", "", "", ""}, {8, "Pelíšky", "", "", ""}});
    logLoan(8, "Eva", {2024, 1, 1});

    LoanOverview overview;
    overview.load({2024, 3, 15});

    QList<std::pair<qint64, QString>> lent;
    for (const LentCd& c : overview.lent())
        lent.push_back({c.cd, c.title});
    EXPECT_EQ(lent, (QList<std::pair<qint64, QString>>{{5, "Ran"}, {3, "Kolja"}, {6, "Alien"}, {6, "Vetřelec"}}));

    QList<std::tuple<qint64, QString, bool>> logged;
    for (const LoggedLoan& loan : overview.loansOf("Eva"))
        logged.push_back({loan.cd, loan.title, loan.stillOut});
    EXPECT_EQ(logged, (QList<std::tuple<qint64, QString, bool>>{
                          {5, "Ran", true}, {6, "Vetřelec", true}, {6, "Vetřelec", true}, {8, "Obecná škola", false}}));
}

TEST(LoanOverviewCsv, WindowsTextWithSemicolonsAndCrLf)
{
    const QByteArray csv = loanOverviewCsv({{7, "Žluťoučký kůň", "Eva Malá", {2023, 12, 20}, 43},
                                            {3, "Kolja", "Jan 😀", {}, 0}});
    const QByteArray expected = QByteArray("\xC8\xEDslo CD;\xC8\x65sk\xFD n\xE1zev filmu;Zap\xF9j\xE8\x65no komu;"
                                           "Datum zap\xF9j\xE8\x65n\xED;Dn\xED;\r\n;;;;\r\n"
                                           "7;\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2;Eva Mal\xE1;20.12.2023;43;\r\n"
                                           "3;Kolja;Jan ?;;0;\r\n");
    EXPECT_EQ(csv, expected);
}

} // namespace
