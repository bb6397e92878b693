// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-store [--films N] [FOLDER]: builds a catalogue of N films
// (100 000 by default; in FOLDER, or a temporary folder that is removed
// afterwards) and measures the store on it in a fresh process, so the peak
// memory is that of the measured work alone.
#include "bench_arguments.h"
#include "big_catalogue.h"
#include "measure_store.h"
#include "store_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kDefaultFilms = 100000;
constexpr const char* kUsage = "Usage: %s [--films N] [FOLDER]\n"
                               "Builds a catalogue of N films (default 100000) in FOLDER, or in a temporary\n"
                               "folder, unless FOLDER holds one already, and measures the table store on it.\n";

int runMeasureProcess(const QString& folder) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "vidrola-bench-store", "--measure", folder.toLocal8Bit().constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--measure") == 0) {
            if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2])))
                return 1;
            return bench::measureStore();
        }
        bench::BenchArguments arguments;
        if (const auto status = bench::parseBenchArguments(argc, argv, kUsage, kDefaultFilms, 1, arguments))
            return *status;
        const tool::Arguments& args = arguments.args;
        const int films = arguments.films;
        QTemporaryDir temporary;
        const QString folder = args.operands.size() == 1 ? args.operands.first() : temporary.path() + QStringLiteral("/catalogue");
        if (!QFileInfo::exists(folder + QStringLiteral("/vidrolfm.db"))) {
            QElapsedTimer timer;
            timer.start();
            bench::writeBigCatalogue(folder, films);
            std::printf("Built a catalogue of %d films in %s (%.1f s)\n", films, qPrintable(folder),
                        double(timer.elapsed()) / 1000.0);
        }
        return runMeasureProcess(folder);
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
