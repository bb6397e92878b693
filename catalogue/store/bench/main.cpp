// vidrola-bench-store [FOLDER]: builds a 100 000-film catalogue (in FOLDER, or
// a temporary folder that is removed afterwards) and measures the store on it
// in a fresh process, so the peak memory is that of the measured work alone.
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

constexpr int kFilms = 100000;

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
        if (argc > 2) {
            std::fprintf(stderr, "Usage: %s [FOLDER]\n", argv[0]);
            return 2;
        }
        QTemporaryDir temporary;
        const QString folder = argc == 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path() + QStringLiteral("/catalogue");
        if (!QFileInfo::exists(folder + QStringLiteral("/vidrolfm.db"))) {
            QElapsedTimer timer;
            timer.start();
            bench::writeBigCatalogue(folder, kFilms);
            std::printf("Built a catalogue of %d films in %s (%.1f s)\n", kFilms, qPrintable(folder),
                        double(timer.elapsed()) / 1000.0);
        }
        return runMeasureProcess(folder);
    } catch (const store::StoreError& e) {
        std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
}
