// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-import [--films N] [FOLDER]: writes a CSV file of N films and
// imports it into a new catalogue (in FOLDER, or a temporary folder) as the
// menu command does, the preview confirmed at once, in a process of its own:
// the time to the preview, the time of the write, peak memory and the longest
// time the event loop did not turn.
#include "bench_arguments.h"
#include "catalogue_files.h"
#include "event_loop_stall.h"
#include "generated_csv.h"
#include "import_command.h"
#include "peak_memory.h"
#include "run_self.h"
#include "store_error.h"
#include "table.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kDefaultFilms = 100000;
constexpr const char* kUsage = "Usage: %s [--films N] [FOLDER]\n"
                               "Imports a generated CSV file of N films (default 100000) into a new catalogue\n"
                               "in FOLDER (which must not hold one), or in a temporary folder, and prints the times.\n"
                               "--one FOLDER: the import of FOLDER/import.csv into the catalogue there.\n";

int importOnce(const QDir& folder)
{
    store::Table films(folder.filePath("vidrolfm.db"));
    films.open();
    bench::EventLoopStall stall;
    QElapsedTimer timer;
    qint64 previewShown = -1, written = -1;
    QString verdict;
    // Confirms the preview once it is shown and closes it once the films are written.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<ImportPreview*>(window);
            if (!preview || !preview->isVisible())
                continue;
            if (previewShown < 0 && preview->importButton()->isEnabled()) {
                previewShown = timer.elapsed();
                preview->importButton()->click();
            } else if (written < 0 && preview->importButton()->isHidden()) {
                written = timer.elapsed();
                verdict = preview->verdict()->text();
                preview->closeButton()->click();
            }
        }
    });
    user.start(10);
    stall.start();
    timer.start();
    importFile(nullptr, films, folder.filePath("import.csv"));
    std::printf("import: preview shown %5lld ms, written %5lld ms, total %5lld ms, peak %4ld MB, "
                "longest stall %6.1f ms (%s)\n",
                previewShown, written - previewShown, timer.elapsed(), bench::peakRssKiB() / 1024,
                stall.longestMs(), qPrintable(verdict));
    return written < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        bench::BenchArguments arguments;
        if (const auto status = bench::parseBenchArguments(argc, argv, kUsage, kDefaultFilms, 1, arguments, {"--one"}))
            return *status;
        QApplication app(argc, argv);
        if (arguments.args.flags.contains("--one") && arguments.args.operands.size() == 1)
            return importOnce(QDir(arguments.args.operands.first()));
        QTemporaryDir temporary;
        const QDir folder(arguments.args.operands.size() == 1 ? arguments.args.operands.first() : temporary.path());
        store::catalogue::createCatalogue(folder.path());
        const QString csvPath = folder.filePath("import.csv");
        QFile csv(csvPath);
        if (!csv.open(QIODevice::WriteOnly) || csv.write(generatedCsv(arguments.films)) < 0)
            throw store::StoreError(QStringLiteral("Soubor %1 nelze zapsat.").arg(csvPath));
        csv.close();
        std::printf("%d lines, %lld bytes\n", arguments.films, csv.size());
        return bench::runSelf({"--one", folder.path()});
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
