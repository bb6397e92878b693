// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-window [--films N]: the main window on a catalogue of N films
// (100 000 by default): time from start
// to the first film shown, the longest stall of the GUI thread from then on,
// order switches with the grid, scrolling the whole list page by page (moving
// the current film and moving only the view), peak memory.
#include "application.h"
#include "bench_arguments.h"
#include "bench_windows.h"
#include "catalogue_files.h"
#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "stall_meter.h"
#include "startup.h"
#include "table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {
void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// Fills vidrolfm.db in one transaction, as a user's own script could.
void writeFilms(const QString& folder, int count)
{
    store::catalogue::createCatalogue(folder);
    sqlite3* db = nullptr;
    sqlite3_open(QDir(folder).filePath("vidrolfm.db").toUtf8().constData(), &db);
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN, Zanr, Delka, Stereo, Dolby, TitulkyCZ, "
                       "DubbingCZ, Pujcenokomu, Pujcenokdy) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    const QStringList words = {"Čarovný", "les", "Hvězdná", "brána", "Zlatý", "poklad", "Noc", "v", "horách",
                               "Tichý", "přístav", "Ledové", "království", "Cesta", "domů", "Šílený", "závod"};
    const auto& genres = store::catalogue::startingGenres();
    QRandomGenerator random(42);
    for (int i = 1; i <= count; ++i) {
        QString title;
        for (int w = 0; w < 3; ++w)
            title += (w ? " " : "") + words[random.bounded(int(words.size()))];
        const QByteArray cz = (title + QString(" %1").arg(i)).toUtf8();
        const QByteArray en = QString("Film %1").arg(i).toUtf8();
        const QByteArray genre = genres[random.bounded(int(genres.size()))].name.toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, cz.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, en.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, genre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, "01:45:00", -1, SQLITE_STATIC);
        for (int flag = 6; flag <= 9; ++flag)
            sqlite3_bind_int(insert, flag, random.bounded(2));
        if (i % 20 == 0) {
            sqlite3_bind_text(insert, 10, "Jan Novák", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 11, "2024-03-05", -1, SQLITE_STATIC);
        } else {
            sqlite3_bind_null(insert, 10);
            sqlite3_bind_null(insert, 11);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

double ms(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void settle()
{
    QCoreApplication::processEvents();
    Form1->DBGrid2->viewport()->repaint();
}

struct OutsideChange {
    double shownMs = 0;       // from the commit to the new film counted in the window
    double worstStallMs = 0;  // of the GUI thread meanwhile
    double searchMs = 0;      // the first search by the original title after it
};

// Another program adds a film and renames one while the window is open, the
// title search's order by the original title held.
OutsideChange outsideChange(const QString& folder, int films)
{
    store::Table& table = *DM->vidrolfm;
    table.prepareLookup("TitulEN");
    while (!table.prefixSearchReady("TitulEN"))
        QTest::qWait(10);
    table.positionWithPrefix("TitulEN", "Film 1");
    sqlite3* db = nullptr;
    sqlite3_open(QDir(folder).filePath("vidrolfm.db").toUtf8().constData(), &db);
    const QByteArray insert = QString("INSERT INTO vidrolfm (CisloCD, TitulCZ, TitulEN) VALUES (%1, 'Nový film', "
                                      "'Another film')").arg(films + 1).toUtf8();
    exec(db, insert.constData());
    exec(db, "UPDATE vidrolfm SET TitulCZ='Přejmenovaný' WHERE CisloCD=7");
    sqlite3_close(db);
    OutsideChange change;
    bench::StallMeter stalls;
    QElapsedTimer timer;
    timer.start();
    while (table.recordCount() != films + 1 || !table.orderReady(table.indexName())
           || !table.orderReady("Index_Titul") || !table.prefixSearchReady("TitulEN"))
        QTest::qWait(1);
    change.shownMs = ms(timer);
    change.worstStallMs = stalls.worstMs();
    timer.restart();
    table.positionWithPrefix("TitulEN", "Another");
    change.searchMs = ms(timer);
    return change;
}
}

int main(int argc, char** argv)
{
    const char* helpText = "Usage: %s [--films N] [--no-scroll]\nMeasures the main window on a new catalogue of N films "
                           "(default 100000); --no-scroll leaves out scrolling through every film.\n";
    bench::BenchArguments arguments;
    if (const auto status = bench::parseBenchArguments(argc, argv, helpText, 100000, 0, arguments, {"--no-scroll"}))
        return *status;
    const tool::Arguments& args = arguments.args;
    const int films = arguments.films;
    QTemporaryDir folder;
    writeFilms(folder.path(), films);
    QDir::setCurrent(folder.path());
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());

    QElapsedTimer start;
    start.start();
    FormApplication app(argc, argv);
    if (!bench::showCatalogueWindows())
        return 1;
    settle();
    const double firstFilm = ms(start);
    const QString shown = Form1->DBGrid2->model()->index(0, 1).data().toString();
    bench::StallMeter stalls;

    // A user needs a second or so to reach the sort command.
    QTest::qWait(1000);
    // The longest time the event loop did not run while the order switched: what the user sees as a freeze.
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, ms(sinceTick));
        sinceTick.restart();
    });
    ticks.start(5);
    sinceTick.start();
    QElapsedTimer timer;
    timer.start();
    DM->ditpodleNzvufilnu1Click();
    settle();
    const double toTitle = ms(timer);
    longestStall = std::max(longestStall, ms(sinceTick));
    ticks.stop();
    timer.restart();
    DM->zenpodleslaCD1Click();
    settle();
    const double toCd = ms(timer);
    const double worstStall = stalls.worstMs();
    const OutsideChange outside = outsideChange(folder.path(), films);

    // Start-up and order switch figures, printed when the measuring ends.
    const auto printStartAndSwitch = [&] {
        std::printf("films: %d (first row shown: \"%s\")\n", films, shown.toUtf8().constData());
        std::printf("start to first film shown in the window: %.1f ms\n", firstFilm);
        std::printf("order switch with grid: to title %.1f ms, to CD %.1f ms\n", toTitle, toCd);
        std::printf("longest time without events during the switch to title: %.1f ms\n", longestStall);
        std::printf("worst stall on the GUI thread from the first film shown to the order switches' end: %.1f ms\n",
                    worstStall);
        std::printf("another program's change: shown after %.1f ms, worst stall on the GUI thread meanwhile %.1f ms, "
                    "first search by the original title after it %.1f ms\n",
                    outside.shownMs, outside.worstStallMs, outside.searchMs);
    };

    if (args.flags.contains("--no-scroll")) {
        const double peakMb = peakMemoryMb();
        printStartAndSwitch();
        std::printf("peak memory: %.1f MB\n", peakMb);
        destroyCatalogueWindows();
        return 0;
    }

    // Page Down in the grid moves the current film a page at a time.
    DBGrid* grid = Form1->DBGrid2;
    grid->setFocus();
    DM->Skoknaprvnzznam1Click();
    settle();
    int pages = 0;
    double slowest = 0;
    timer.restart();
    while (DM->vidrolfm->recNo() < films - 1) {
        QElapsedTimer page;
        page.start();
        QTest::keyClick(grid, Qt::Key_PageDown);
        settle();
        slowest = std::max(slowest, ms(page));
        ++pages;
    }
    const double keyScroll = ms(timer);

    // The scroll bar moves only the view.
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(0);
    settle();
    int viewPages = 0;
    double slowestView = 0;
    timer.restart();
    while (bar->value() < bar->maximum()) {
        QElapsedTimer page;
        page.start();
        bar->setValue(bar->value() + bar->pageStep());
        settle();
        slowestView = std::max(slowestView, ms(page));
        ++viewPages;
    }
    const double viewScroll = ms(timer);

    const double peakMb = peakMemoryMb();
    printStartAndSwitch();
    std::printf("Page Down through all films: %d pages in %.0f ms (%.2f ms a page, slowest %.1f ms)\n", pages,
                keyScroll, keyScroll / std::max(1, pages), slowest);
    std::printf("scroll bar through all films: %d pages in %.0f ms (%.2f ms a page, slowest %.1f ms)\n", viewPages,
                viewScroll, viewScroll / std::max(1, viewPages), slowestView);
    std::printf("peak memory: %.1f MB\n", peakMb);
    destroyCatalogueWindows();
    return 0;
}
