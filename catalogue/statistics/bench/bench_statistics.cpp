// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-statistics [--films N] [FOLDER]: builds a catalogue of N films
// (in FOLDER, or a temporary folder) and times what "Statistika" does: opening
// the three tables, counting the figures, building the charts and showing the
// window (offscreen unless a display is given).
#include "bench_arguments.h"
#include "big_catalogue.h"
#include "catalogue_figures.h"
#include "peak_memory.h"
#include "statistics_window.h"
#include "store_error.h"
#include "table.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kDefaultFilms = 100000;
constexpr const char* kUsage = "Usage: %s [--films N] [FOLDER]\n"
                               "Builds a catalogue of N films (default 100000) in FOLDER, or in a temporary\n"
                               "folder, unless FOLDER holds one, and times opening the statistics window.\n";

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        bench::BenchArguments arguments;
        if (const auto status = bench::parseBenchArguments(argc, argv, kUsage, kDefaultFilms, 1, arguments))
            return *status;
        QApplication app(argc, argv);
        QTemporaryDir temporary;
        const QString folder = arguments.args.operands.size() == 1 ? arguments.args.operands.first() : temporary.path();
        if (!QFileInfo::exists(QDir(folder).filePath("vidrolfm.db"))) {
            QElapsedTimer timer;
            timer.start();
            bench::writeBigCatalogue(folder, arguments.films);
            std::printf("catalogue of %d films written in %lld ms\n", arguments.films, timer.elapsed());
        }
        for (int run = 1; run <= 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            const std::clock_t cpuStart = std::clock();
            store::Table films(QDir(folder).filePath("vidrolfm.db"));
            store::Table genres(QDir(folder).filePath("zanr.db"));
            store::Table loans(QDir(folder).filePath("pujcovna.db"));
            films.open();
            genres.open();
            loans.open();
            const qint64 opened = timer.elapsed();
            const CatalogueFigures figures = countFigures(films, genres, loans, QDate::currentDate());
            const qint64 counted = timer.elapsed();
            const long long countedCpu = (std::clock() - cpuStart) * 1000LL / CLOCKS_PER_SEC;
            StatisticsWindow window(nullptr, figures);
            window.show();
            app.processEvents();
            // The processor time shows the cost apart from other programs on a busy machine.
            const long long cpu = (std::clock() - cpuStart) * 1000LL / CLOCKS_PER_SEC;
            std::printf("run %d: %d films, %lld loans: tables open %4lld ms, figures %4lld ms, "
                        "window shown %4lld ms, total %4lld ms (processor time: to the figures %lld ms, "
                        "in all %lld ms), peak %ld MB\n",
                        run, figures.films, qint64(loans.recordCount()), opened, counted - opened,
                        timer.elapsed() - counted, timer.elapsed(), countedCpu, cpu, bench::peakRssKiB() / 1024);
        }
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
