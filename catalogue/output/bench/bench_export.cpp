// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-export [--films N] [FOLDER]: builds a catalogue of N films (in
// FOLDER, or a temporary folder) and times both exports in both orders, from
// opening the film table to the closed file, as the command line runs them,
// each in a process of its own with its peak memory.
#include "bench_arguments.h"
#include "big_catalogue.h"
#include "film_export.h"
#include "peak_memory.h"
#include "run_self.h"
#include "store_error.h"
#include "table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kDefaultFilms = 100000;
constexpr const char* kUsage = "Usage: %s [--films N] [FOLDER]\n"
                               "Builds a catalogue of N films (default 100000) in FOLDER, or in a temporary\n"
                               "folder, unless FOLDER holds one, and times the CSV and TXT exports in both orders.\n"
                               "--one [--txt] [--by-title] FOLDER: one export of the catalogue in FOLDER.\n";

void measure(const QString& folder, const char* order, ExportFormat format)
{
    QElapsedTimer timer;
    timer.start();
    store::Table films(QDir(folder).filePath("vidrolfm.db"));
    films.setIndexName(order);
    films.open();
    const qint64 opened = timer.elapsed();
    const QString out = QDir(folder).filePath(format == ExportFormat::Csv ? "bench.csv" : "bench.txt");
    exportFilmsToFile(out, films, format);
    std::printf("%-4s by %-11s open %4lld ms, export %4lld ms, total %4lld ms, peak %4ld MB, %lld bytes\n",
                format == ExportFormat::Csv ? "CSV" : "TXT", order, opened, timer.elapsed() - opened,
                timer.elapsed(), bench::peakRssKiB() / 1024, QFileInfo(out).size());
}

} // namespace

int main(int argc, char** argv)
{
    try {
        bench::BenchArguments arguments;
        if (const auto status = bench::parseBenchArguments(argc, argv, kUsage, kDefaultFilms, 1, arguments,
                                                           {"--one", "--txt", "--by-title"}))
            return *status;
        const tool::Arguments& args = arguments.args;
        if (args.flags.contains("--one") && args.operands.size() == 1) {
            measure(args.operands.first(), args.flags.contains("--by-title") ? "Index_Titul" : "Index_CD",
                    args.flags.contains("--txt") ? ExportFormat::Txt : ExportFormat::Csv);
            return 0;
        }
        QCoreApplication app(argc, argv);
        const int films = arguments.films;
        QTemporaryDir temporary;
        const QString folder = args.operands.size() == 1 ? args.operands.first() : temporary.path();
        if (!QFileInfo::exists(QDir(folder).filePath("vidrolfm.db"))) {
            QElapsedTimer timer;
            timer.start();
            bench::writeBigCatalogue(folder, films);
            std::printf("catalogue of %d films written in %lld ms\n", films, timer.elapsed());
        }
        for (const QString order : {"", "--by-title"})
            for (const QString format : {"", "--txt"}) {
                QStringList one{"--one", folder};
                for (const QString& flag : {order, format})
                    if (!flag.isEmpty())
                        one << flag;
                bench::runSelf(one);
            }
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
