// SPDX-License-Identifier: GPL-2.0-or-later
// The loan overview window: the day limit and its saved value, a borrower with
// three loans, a returned CD leaving the first tab but staying in the
// borrower's history, loans of another program, a newer read replacing one
// still running, the CSV of each tab and a CSV that cannot be written.
#include "lending_fixture.h"

#include "datamodule.h"
#include "file_size_limit.h"
#include "loan_overview.h"
#include "loanoverviewwindow.h"
#include "modal_helpers.h"
#include "registry_file.h"
#include "searchandloanmenus.h"
#include "second_program_driver.h"
#include "table.h"
#include "window_places.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

class LoanOverviewTest : public LendingFixture {
protected:
    void SetUp() override
    {
        LendingFixture::SetUp();
        writeCatalogue({{1, "Čelisti", "", "", {}}, {3, "Kolja", "", "", {}}, {5, "Pelíšky", "", "", {}},
                        {7, "Obecná škola", "", "", {}}});
        ASSERT_TRUE(startWindows()) << errors().join("\n").toStdString();
        window = LoanOverviewForm;
        ASSERT_NE(window, nullptr);
    }

    static void lend(int cd, const QString& borrower, QDate date)
    {
        moveToCd(cd);
        DM->vidrolfm->edit();
        DM->vidrolfm->field("Pujcenokomu").setAsString(borrower);
        DM->vidrolfm->field("Pujcenokdy").setAsDate(date);
        DM->vidrolfm->post();
        DM->Pujcovna->append();
        DM->Pujcovna->field("CisloCD").setAsInteger(cd);
        DM->Pujcovna->field("DatumPujceni").setAsDate(date);
        DM->Pujcovna->field("Pujcenokomu").setAsString(borrower);
        DM->Pujcovna->post();
    }

    static void giveBack(int cd)
    {
        moveToCd(cd);
        DM->vidrolfm->edit();
        DM->vidrolfm->field("Pujcenokomu").setAsString("");
        DM->vidrolfm->post();
    }

    // Lets the read of the loans due or running come to its end and be shown.
    static void waitForLoad()
    {
        QCoreApplication::processEvents();
        while (LoanOverviewForm->loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    static QModelIndex indexOf(QTableView* table, int r, int c) { return table->model()->index(r, c); }
    static int rows(QTableView* table) { return table->model()->rowCount(); }
    static QString text(QTableView* table, int r, int c) { return indexOf(table, r, c).data().toString(); }
    static QFont font(QTableView* table, int r, int c) { return indexOf(table, r, c).data(Qt::FontRole).value<QFont>(); }
    static void choose(QTableView* table, int r) { table->setCurrentIndex(indexOf(table, r, 0)); }
    static QStringList row(QTableView* table, int r)
    {
        QStringList cells;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            cells << text(table, r, c);
        return cells;
    }

    LoanOverviewWindow* window = nullptr;
};

TEST_F(LoanOverviewTest, LentCdsOldestFirstWithDaysOutAndTheLimitStandingOut)
{
    lend(5, "Jan Novák", {2024, 1, 2});
    lend(1, "Eva Malá", {2023, 12, 20});
    lend(3, "Eva Malá", {2024, 1, 20});
    window->showAndRaise();
    window->reload({2024, 2, 1});
    waitForLoad();
    QTableView* lent = window->TableZapujcene;
    ASSERT_EQ(rows(lent), 3);
    EXPECT_EQ(row(lent, 0), QStringList({"1", "Čelisti", "Eva Malá", "20.12.2023", "43"}));
    EXPECT_EQ(row(lent, 1), QStringList({"5", "Pelíšky", "Jan Novák", "2.1.2024", "30"}));
    EXPECT_EQ(row(lent, 2), QStringList({"3", "Kolja", "Eva Malá", "20.1.2024", "12"}));

    EXPECT_EQ(window->SpinDni->value(), 30) << "the default";
    const std::pair<int, std::vector<bool>> limits[] = {{30, {true, false, false}}, {12, {true, true, false}},
                                                        {11, {true, true, true}}, {43, {false, false, false}}};
    for (const auto& [days, standing] : limits) {
        window->SpinDni->setValue(days);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(window->standsOut(r), standing[r]) << days << " days, row " << r;
            EXPECT_EQ(font(lent, r, 1).bold(), standing[r]) << days << " days, row " << r;
        }
    }
    DM->Uloitsouasnnastaven1Click();  // the settings key: the limit is kept beside its values
    window->SpinDni->setValue(14);
    store::RegistryFile registry;
    EXPECT_EQ(store::settings::readLoanDays(registry), 14) << "kept in the saved settings";
    removeSearchAndLoanOverviewWindows();
    addSearchAndLoanOverviewItems();
    EXPECT_EQ(LoanOverviewForm->SpinDni->value(), 14) << "a new window starts with the saved limit";
}

TEST_F(LoanOverviewTest, ABorrowersThreeLoansAndAReturnedCdStayingInTheHistory)
{
    lend(1, "Eva Malá", {2024, 1, 5});
    lend(3, "Eva Malá", {2024, 2, 10});
    lend(7, "Eva Malá", {2024, 3, 15});
    lend(5, "Jan Novák", {2024, 3, 1});
    giveBack(1);
    window->showAndRaise();
    window->reload({2024, 4, 1});
    waitForLoad();

    QTableView* lent = window->TableZapujcene;
    QStringList lentCds;
    for (int r = 0; r < rows(lent); ++r)
        lentCds << text(lent, r, 0);
    EXPECT_EQ(lentCds, QStringList({"3", "5", "7"})) << "the returned CD 1 left the first tab";

    QTableView* borrowers = window->TableVypujcovatele;
    ASSERT_EQ(rows(borrowers), 2);
    EXPECT_EQ(row(borrowers, 0), QStringList({"Eva Malá", "2", "3"}));
    EXPECT_EQ(row(borrowers, 1), QStringList({"Jan Novák", "1", "1"}));
    choose(borrowers, 0);
    QTableView* history = window->TableHistorie;
    ASSERT_EQ(rows(history), 3);
    EXPECT_EQ(row(history, 0), QStringList({"7", "Obecná škola", "15.3.2024", "zapůjčeno"}));
    EXPECT_EQ(row(history, 1), QStringList({"3", "Kolja", "10.2.2024", "zapůjčeno"}));
    EXPECT_EQ(row(history, 2), QStringList({"1", "Čelisti", "5.1.2024", "vráceno"}));

    // A loan made while the window is open shows without any action in it.
    lend(1, "Jan Novák", {2024, 4, 1});
    waitForLoad();
    EXPECT_EQ(rows(window->TableZapujcene), 4);
    EXPECT_EQ(row(borrowers, 0), QStringList({"Eva Malá", "2", "3"})) << "the chosen borrower stays chosen";
    EXPECT_EQ(row(borrowers, 1), QStringList({"Jan Novák", "2", "2"}));
}

TEST_F(LoanOverviewTest, ANewerReadReplacesOneStillRunningAndTheBusySignGoesWithIt)
{
    lend(5, "Jan Novák", {2024, 1, 2});
    window->showAndRaise();
    EXPECT_TRUE(window->LabelNacitam->isVisible()) << "shown until the loans are read";
    EXPECT_EQ(rows(window->TableZapujcene), 0);
    waitForLoad();
    EXPECT_FALSE(window->LabelNacitam->isVisible());
    ASSERT_EQ(rows(window->TableZapujcene), 1);
    window->reload({2024, 2, 1});
    window->reload({2024, 3, 1});
    EXPECT_TRUE(window->LabelNacitam->isVisible());
    EXPECT_EQ(rows(window->TableZapujcene), 0) << "nothing of the earlier read shows meanwhile";
    waitForLoad();
    EXPECT_FALSE(window->LabelNacitam->isVisible());
    ASSERT_EQ(rows(window->TableZapujcene), 1);
    EXPECT_EQ(row(window->TableZapujcene, 0), QStringList({"5", "Pelíšky", "Jan Novák", "2.1.2024", "59"}))
        << "the days of the newer read";
}

TEST_F(LoanOverviewTest, DoubleClickMakesTheFilmCurrent)
{
    lend(3, "Eva Malá", {2024, 1, 5});
    lend(7, "Eva Malá", {2024, 2, 5});
    moveToCd(1);
    window->showAndRaise();
    waitForLoad();
    QTableView* lent = window->TableZapujcene;
    const QPoint at = lent->visualRect(indexOf(lent, 1, 1)).center();
    // As a user double-clicks: a click first, then the double click.
    QTest::mouseClick(lent->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lent->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 7);
    window->Tabs->setCurrentIndex(1);
    choose(window->TableVypujcovatele, 0);
    QTableView* history = window->TableHistorie;
    const QPoint second = history->visualRect(indexOf(history, 1, 1)).center();
    // As a user double-clicks: a click first, then the double click.
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 3);
}

TEST_F(LoanOverviewTest, FollowsWhatAnotherProgramLendsAndTakesBack)
{
    lend(3, "Eva Malá", {2024, 1, 5});
    window->showAndRaise();
    waitForLoad();
    ASSERT_EQ(rows(window->TableZapujcene), 1);
    {
        SecondProgram other(folder_.path());
        ASSERT_TRUE(other.ready());
        ASSERT_EQ(other.command("lend 7 Petr Malý"), "ok");
        ASSERT_EQ(other.command("return 3"), "ok");
    }
    // The data module's look for other programs' changes, then the events it leads to.
    DM->showOutsideChanges();
    waitForLoad();
    ASSERT_EQ(rows(window->TableZapujcene), 1);
    EXPECT_EQ(row(window->TableZapujcene, 0).mid(0, 3), (QStringList{"7", "Obecná škola", "Petr Malý"}));
    EXPECT_EQ(text(window->TableVypujcovatele, 0, 0), "Petr Malý");
}

TEST_F(LoanOverviewTest, ExportWritesTheTabShownUnderTheNameTypedWithCsvAdded)
{
    lend(3, "Eva; Malá", {2024, 1, 5});
    window->showAndRaise();
    waitForLoad();
    const QByteArray tabs[] = {
        "\xC8\xEDslo CD;\xC8\x65sk\xFD n\xE1zev filmu;Zap\xF9j\xE8\x65no komu;Datum zap\xF9j\xE8\x65n\xED;Dn\xED;\r\n;;;;\r\n"
        "3;Kolja;\"Eva; Mal\xE1\";5.1.2024;" + QByteArray::number(window->overview().lent().value(0).daysOut) + ";\r\n",
        "Vyp\xF9j\xE8ovatel;CD nyn\xED;P\xF9j\xE8" "ek;\r\n;;\r\n\"Eva; Mal\xE1\";1;1;\r\n",
    };
    for (int tab = 0; tab < 2; ++tab) {
        window->Tabs->setCurrentIndex(tab);
        const QString typed = folder_.filePath(QString("prehled%1").arg(tab));
        QPointer<QTimer> typing = whenModal<QFileDialog>([typed](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        window->exportCsv();
        delete typing;
        QFile csv(typed + ".csv");
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << tab;
        EXPECT_EQ(csv.readAll(), tabs[tab]) << tab;
    }

    // A full disk keeps the previous file and says which file and why.
    const QString path = folder_.filePath("prehled0.csv");
    const QStringList files = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    window->Tabs->setCurrentIndex(0);
    errors().clear();
    {
        const FileSizeLimit limit(20);
        window->writeCsv(path);
    }
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("prehled0.csv") && errors().first().contains("soubor by byl větší"))
        << errors().first().toStdString();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), tabs[0]);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), files);
}

} // namespace
