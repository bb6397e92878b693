// SPDX-License-Identifier: GPL-2.0-or-later
// The figures behind every chart, counted from a small catalogue whose films
// and loans hit each rule once; the window's charts with their PNGs, and the
// menu item that opens it.
#include "catalogue_figures.h"
#include "datamodule.h"
#include "window_fixture.h"
#include "file_size_limit.h"
#include "modal_helpers.h"
#include "catalogue_files.h"
#include "statistics_window.h"
#include "table.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 15);

struct TestFilm {
    const char* genre;
    const char* year;
    const char* language;
    QTime length;
    bool subtitles, dubbing, stereo, dolby;
};

struct TestLoan {
    QDate date;
    const char* borrower;
};

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::catalogue::createCatalogue(folder_.path());
        films_.open();
        const TestFilm films[] = {
            {"Komedie", "1999", "Čeština", QTime(1, 30), true, false, true, false},
            {"Komedie", "asi 1985/86", "Angličtina", QTime(2, 0), false, true, false, false},
            {"Neznámý žánr", "", "", QTime(), false, false, false, true},
            {"", "12345", "Čeština", QTime(0, 45, 30), true, false, true, false},
            {"Drama", "2001, 2004", "Čeština", QTime(), false, false, false, false},
        };
        int cd = 0;
        for (const TestFilm& film : films) {
            films_.append();
            films_.field("CisloCD").setAsInteger(++cd);
            films_.field("Zanr").setAsString(film.genre);
            films_.field("Roknatoceni").setAsString(film.year);
            films_.field("Jazykfilmu").setAsString(film.language);
            if (film.length.isValid())
                films_.field("Delka").setAsTime(film.length);
            films_.field("TitulkyCZ").setAsBoolean(film.subtitles);
            films_.field("DubbingCZ").setAsBoolean(film.dubbing);
            films_.field("Stereo").setAsBoolean(film.stereo);
            films_.field("Dolby").setAsBoolean(film.dolby);
            films_.post();
        }
        loans_.open();
        QList<TestLoan> loans = {
            {QDate(2026, 12, 1), "Petr"},  {QDate(2026, 11, 30), "Petr"}, {QDate(2026, 11, 2), " Petr "},
            {QDate(2025, 1, 1), "Jana"},   {QDate(2024, 12, 31), "Jana"}, {QDate(2027, 1, 1), "Eva"},
            {QDate(2026, 5, 5), ""},
        };
        // Eleven borrowers with one loan each besides: only ten names are kept.
        for (const char* name : {"Adam", "Bára", "Cyril", "Dana", "Emil", "Filip", "Gita", "Hana", "Ivo", "Zora"})
            loans.push_back({QDate(2020, 1, 1), name});
        for (const TestLoan& loan : loans) {
            loans_.append();
            loans_.field("CisloCD").setAsInteger(1);
            loans_.field("DatumPujceni").setAsDate(loan.date);
            loans_.field("Pujcenokomu").setAsString(loan.borrower);
            loans_.post();
        }
        genres_.open();
    }

    CatalogueFigures figures() { return countFigures(films_, genres_, loans_, kToday); }

    // The colour of the starting genre `name`, 0x00BBGGRR.
    quint32 genreColour(const QString& name)
    {
        for (const auto& genre : store::catalogue::startingGenres())
            if (genre.name == name)
                return quint32(genre.colour);
        ADD_FAILURE() << "no starting genre " << name.toStdString();
        return 0;
    }

    QTemporaryDir folder_;
    store::Table films_{folder_.filePath("vidrolfm.db")};
    store::Table genres_{folder_.filePath("zanr.db")};
    store::Table loans_{folder_.filePath("pujcovna.db")};
};

std::vector<std::pair<QString, int>> rows(const QList<FigureRow>& list)
{
    std::vector<std::pair<QString, int>> out;
    for (const FigureRow& row : list)
        out.emplace_back(row.label, row.count);
    return out;
}

using Rows = std::vector<std::pair<QString, int>>;

TEST_F(StatisticsTest, GenresMostFirstInTheirOwnColours)
{
    const CatalogueFigures f = figures();
    EXPECT_EQ(f.films, 5);
    EXPECT_EQ(rows(f.genres), (Rows{{"Komedie", 2}, {"(bez žánru)", 1}, {"Drama", 1}, {"Neznámý žánr", 1}}));
    EXPECT_EQ(f.genres[0].colour, genreColour("Komedie"));
    EXPECT_EQ(f.genres[2].colour, genreColour("Drama"));
    EXPECT_EQ(f.genres[3].colour, 0u) << "a genre missing from the genre list is black";
}

TEST_F(StatisticsTest, DecadesTakeTheFirstFourDigitNumberAndCountTheRestApart)
{
    const CatalogueFigures f = figures();
    // "asi 1985/86" is 1985, "2001, 2004" is 2001; "" and "12345" have no year.
    EXPECT_EQ(rows(f.decades), (Rows{{"1980–1989", 1}, {"1990–1999", 1}, {"2000–2009", 1}}));
    EXPECT_EQ(f.withoutYear, 2);
}

TEST_F(StatisticsTest, LanguagesFlagsAndRunningTime)
{
    const CatalogueFigures f = figures();
    EXPECT_EQ(rows(f.languages), (Rows{{"Čeština", 3}, {"(neuveden)", 1}, {"Angličtina", 1}}));
    EXPECT_EQ(f.subtitles, 2);
    EXPECT_EQ(f.dubbing, 1);
    EXPECT_EQ(f.stereo, 2);
    EXPECT_EQ(f.dolby, 1);
    EXPECT_EQ(f.runningSeconds, 90 * 60 + 120 * 60 + 45 * 60 + 30);
    EXPECT_EQ(runningTimeText(f.runningSeconds), "4 h 15 min");
}

TEST_F(StatisticsTest, LoansPerMonthCoverTheLast24MonthsUpToToday)
{
    const CatalogueFigures f = figures();
    ASSERT_EQ(f.loansByMonth.size(), 24);
    EXPECT_EQ(f.loansByMonth.first().label, "1/2025");
    EXPECT_EQ(f.loansByMonth.last().label, "12/2026");
    Rows counted;
    for (const FigureRow& row : f.loansByMonth)
        if (row.count)
            counted.emplace_back(row.label, row.count);
    // 31.12.2024 lies before the first month, 1.1.2027 after today.
    EXPECT_EQ(counted, (Rows{{"1/2025", 1}, {"5/2026", 1}, {"11/2026", 2}, {"12/2026", 1}}));
}

TEST_F(StatisticsTest, TheTenMostFrequentBorrowers)
{
    const CatalogueFigures f = figures();
    // Names are trimmed, empty names left out, ties in Czech alphabetical order.
    EXPECT_EQ(rows(f.borrowers), (Rows{{"Petr", 3}, {"Jana", 2}, {"Adam", 1}, {"Bára", 1}, {"Cyril", 1},
                                       {"Dana", 1}, {"Emil", 1}, {"Eva", 1}, {"Filip", 1}, {"Gita", 1}}));
}

TEST_F(StatisticsTest, WindowShowsSixChartsAndSavesEachAsPng)
{
    StatisticsWindow window(nullptr, figures());
    window.show();
    ASSERT_EQ(window.chartViews().size(), 6);
    QStringList titles;
    for (QChartView* view : window.chartViews())
        titles << view->chart()->title();
    EXPECT_EQ(titles, (QStringList{"Filmy podle žánru", "Filmy podle desetiletí natočení", "Filmy podle jazyka",
                                   "Podíl filmů (%)", "Výpůjčky za posledních 24 měsíců",
                                   "Nejčastější vypůjčovatelé"}));

    // The genre chart carries a bar set per genre colour, each bar in its genre's colour.
    QList<QColor> colours;
    for (QAbstractSeries* series : window.chartViews()[0]->chart()->series())
        for (QBarSet* set : static_cast<QAbstractBarSeries*>(series)->barSets())
            colours << set->color();
    EXPECT_TRUE(colours.contains(QColor(genreColour("Komedie") & 0xFF, (genreColour("Komedie") >> 8) & 0xFF,
                                        genreColour("Komedie") >> 16)));
    EXPECT_TRUE(colours.contains(QColor(Qt::black)));

    for (int i = 0; i < 6; ++i) {
        const QString path = folder_.filePath(QStringLiteral("chart%1.png").arg(i));
        ASSERT_EQ(window.saveChart(i, path), QString());
        const QImage image(path, "PNG");
        EXPECT_GE(image.width(), 450);
        EXPECT_GE(image.height(), 300);
    }
    const QString failure = window.saveChart(0, folder_.filePath("no/such/folder/chart.png"));
    EXPECT_TRUE(failure.contains("chart.png") && failure.contains("neexistuje")) << failure.toStdString();
}

TEST_F(StatisticsTest, ChartSavedUnderANameWithoutExtensionGetsPngAndAFullDiskKeepsTheOldPicture)
{
    StatisticsWindow window(nullptr, figures());
    window.show();
    // The save button asks for a name; "graf" is typed.
    QPointer<QTimer> typing = whenModal<QFileDialog>([this](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(folder_.filePath("graf"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    window.findChild<QPushButton*>("UlozitPNG1")->click();
    delete typing;
    EXPECT_FALSE(QImage(folder_.filePath("graf.png"), "PNG").isNull());

    QFile old(folder_.filePath("graf.png"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    const QStringList files = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    QString failure;
    {
        const FileSizeLimit limit(1000);
        failure = window.saveChart(1, folder_.filePath("graf.png"));
    }
    EXPECT_TRUE(failure.contains("graf.png") && failure.contains("soubor by byl větší") && failure.contains("beze změny"))
        << failure.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), files);
}

TEST_F(StatisticsTest, EmptyCatalogueGivesEmptyFiguresAndAWindow)
{
    store::catalogue::createCatalogue(folder_.filePath("empty"));
    store::Table films(folder_.filePath("empty/vidrolfm.db")), genres(folder_.filePath("empty/zanr.db")),
        loans(folder_.filePath("empty/pujcovna.db"));
    films.open();
    genres.open();
    loans.open();
    const CatalogueFigures f = countFigures(films, genres, loans, kToday);
    EXPECT_EQ(f.films, 0);
    EXPECT_TRUE(f.genres.isEmpty());
    EXPECT_EQ(f.loansByMonth.size(), 24);
    StatisticsWindow window(nullptr, f);
    window.show();
    EXPECT_EQ(window.chartViews().size(), 6);
}

class StatisticsMenuTest : public WindowFixture {};

TEST_F(StatisticsMenuTest, StatistikaEndsTheOutputsMenuAndOpensTheWindowOnTheCatalogue)
{
    store::catalogue::createCatalogue(folder_.path());
    {
        store::Table films("vidrolfm.db");
        films.open();
        for (int cd : {1, 2, 3}) {
            films.append();
            films.field("CisloCD").setAsInteger(cd);
            films.field("Delka").setAsTime(QTime(1, 0));
            films.post();
        }
    }
    ASSERT_TRUE(startWindows());
    const QList<QAction*> items = DM->MainMenu->findChild<QMenu*>("isk1")->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.last()->objectName(), "Statistika1");
    EXPECT_EQ(items.last()->text(), "Statistika");

    QString summary;
    QTimer::singleShot(20, [&summary] {
        auto* window = qobject_cast<StatisticsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        summary = window->findChild<QLabel*>("Souhrn")->text();
        window->accept();
    });
    items.last()->trigger();
    EXPECT_TRUE(summary.startsWith("Filmů v katalogu: 3    Celková délka: 3 h 00 min")) << summary.toStdString();
}

} // namespace
