// vidrola-bench-export [FOLDER]: builds a 100 000-film catalogue (in FOLDER, or a
// temporary folder) and times both exports in both orders, from opening the
// film table to the closed file, as the command line runs them.
#include "big_catalogue.h"
#include "film_export.h"
#include "store_error.h"
#include "table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kFilms = 100000;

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
    std::printf("%-4s by %-11s open %4lld ms, export %4lld ms, total %4lld ms, %lld bytes\n",
                format == ExportFormat::Csv ? "CSV" : "TXT", order, opened, timer.elapsed() - opened,
                timer.elapsed(), QFileInfo(out).size());
}

} // namespace

int main(int argc, char** argv)
{
    try {
        QTemporaryDir temporary;
        const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
        if (!QFileInfo::exists(QDir(folder).filePath("vidrolfm.db"))) {
            QElapsedTimer timer;
            timer.start();
            bench::writeBigCatalogue(folder, kFilms);
            std::printf("catalogue of %d films written in %lld ms\n", kFilms, timer.elapsed());
        }
        for (const char* order : {"Index_CD", "Index_Titul"})
            for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Txt})
                measure(folder, order, format);
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
