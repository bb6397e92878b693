// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as a CSV file to import, checked as the
// import's preview and the command line check it. Beyond not failing, the plan
// must hold together: once the catalogue holds every film the file adds, the
// same file adds none and finds each of them a duplicate.
#include "csv_import.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const ImportPlan plan = checkCsvImport(bytes, {});
    if (importReport(plan).isEmpty())
        std::abort();
    QSet<QString> held;
    for (const ImportLine& film : plan.films) {
        if (film.values.size() != 14 || film.values[0].toLongLong() != film.cd)
            std::abort();
        held.insert(filmKey(film.cd, film.titleCz));
    }
    const ImportPlan again = checkCsvImport(bytes, held);
    if (!again.films.isEmpty() || again.faults.size() != plan.faults.size()
        || again.duplicates.size() != plan.films.size() + plan.duplicates.size())
        std::abort();
    return 0;
}
