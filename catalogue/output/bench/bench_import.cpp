// vidrola-bench-import [--films N] [FOLDER]: writes a CSV file of N films and
// imports it into a new catalogue (in FOLDER, or a temporary folder), timing
// the steps the command line runs: reading the file and the catalogue's films,
// checking every line, writing the new films in one transaction.
#include "bench_arguments.h"
#include "catalogue_files.h"
#include "csv_import.h"
#include "generated_csv.h"
#include "store_error.h"
#include "table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kDefaultFilms = 100000;
constexpr const char* kUsage = "Usage: %s [--films N] [FOLDER]\n"
                               "Imports a generated CSV file of N films (default 100000) into a new catalogue\n"
                               "in FOLDER (which must not hold one), or in a temporary folder, and prints the times.\n";

} // namespace

int main(int argc, char** argv)
{
    try {
        bench::BenchArguments arguments;
        if (const auto status = bench::parseBenchArguments(argc, argv, kUsage, kDefaultFilms, 1, arguments))
            return *status;
        QTemporaryDir temporary;
        const QDir folder(arguments.args.operands.size() == 1 ? arguments.args.operands.first() : temporary.path());
        store::catalogue::createCatalogue(folder.path());
        const QString csvPath = folder.filePath("import.csv");
        {
            QFile csv(csvPath);
            if (!csv.open(QIODevice::WriteOnly) || csv.write(generatedCsv(arguments.films)) < 0)
                throw store::StoreError(QStringLiteral("Soubor %1 nelze zapsat.").arg(csvPath));
        }

        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        QFile csv(csvPath);
        csv.open(QIODevice::ReadOnly);
        const QByteArray bytes = csv.readAll();
        store::Table films(folder.filePath("vidrolfm.db"));
        films.open();
        const QSet<QString> keys = filmKeysOf(films);
        films.close();
        const qint64 read = timer.elapsed();
        const ImportPlan plan = checkCsvImport(bytes, keys);
        const qint64 checked = timer.elapsed();
        if (!plan.faults.isEmpty())
            throw store::StoreError(importReport(plan));
        writeImport(folder.filePath("vidrolfm.db"), plan);
        const qint64 written = timer.elapsed();
        // The processor time shows the cost apart from other programs on a busy machine.
        const long long cpu = (std::clock() - cpuStart) * 1000LL / CLOCKS_PER_SEC;
        std::printf("%d lines, %lld bytes: read %4lld ms, checked %4lld ms, written %4lld ms, total %4lld ms "
                    "(processor time %lld ms)\n",
                    arguments.films, qint64(bytes.size()), read, checked - read, written - checked, written, cpu);
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
