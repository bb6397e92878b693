// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-overview [--films N]: "Přehled půjček" on a catalogue of N films
// (100 000 by default, some 30 % of them lent once): the time to open it to a
// usable window and until its tabs are filled, the same for a refresh, the
// time of each borrower chosen, the longest time the event loop did not turn
// meanwhile, and peak memory before and after.
#include "application.h"
#include "bench_arguments.h"
#include "bench_windows.h"
#include "event_loop_stall.h"
#include "loanoverviewwindow.h"
#include "peak_memory.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAbstractItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Turns the event loop until the overview's tabs show what was read.
void waitUntilFilled()
{
    while (LoanOverviewForm->loading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}

int main(int argc, char** argv)
{
    const char* helpText =
        "Usage: %s [--films N]\nMeasures the loan overview on a new catalogue of N films (default 100000).\n";
    bench::BenchArguments arguments;
    if (const auto status = bench::parseBenchArguments(argc, argv, helpText, 100000, 0, arguments))
        return *status;
    QTemporaryDir folder;
    bench::enterWindowCatalogue(folder.path(), arguments.films);

    FormApplication app(argc, argv);
    if (!bench::showCatalogueWindows())
        return 1;
    QApplication::processEvents();
    const long peakBefore = bench::peakRssKiB() / 1024;

    bench::EventLoopStall stall;
    stall.start();
    QElapsedTimer timer;
    timer.start();
    LoanOverviewForm->showAndRaise();
    QApplication::processEvents();
    const double usable = msSince(timer);
    waitUntilFilled();
    const double filled = msSince(timer);
    const double openStall = stall.longestMs();
    const long peakOpened = bench::peakRssKiB() / 1024;
    timer.restart();
    LoanOverviewForm->reload();
    waitUntilFilled();
    const double refilled = msSince(timer);
    QTableView* borrowers = LoanOverviewForm->TableVypujcovatele;
    double slowestClick = 0;
    for (int r = borrowers->model()->rowCount() - 1; r >= 0; --r) {
        timer.restart();
        borrowers->setCurrentIndex(borrowers->model()->index(r, 0));
        QApplication::processEvents();
        slowestClick = std::max(slowestClick, msSince(timer));
    }
    std::printf("films: %d, lent: %d, borrowers: %d, history shown: %d rows\n", arguments.films,
                LoanOverviewForm->TableZapujcene->model()->rowCount(), borrowers->model()->rowCount(),
                LoanOverviewForm->TableHistorie->model()->rowCount());
    std::printf("overview: usable after %.0f ms, filled after %.0f ms (longest stall %.0f ms, peak %ld MB), refilled after "
                "%.0f ms, slowest borrower click %.0f ms, longest stall %.0f ms, peak %ld MB (main window before: "
                "%ld MB)\n",
                usable, filled, openStall, peakOpened, refilled, slowestClick, stall.longestMs(), bench::peakRssKiB() / 1024,
                peakBefore);
    destroyCatalogueWindows();
    return 0;
}
