// A large generated catalogue for the benchmark: made-up Czech titles, shuffled
// CD numbers, genres, some lent films and a loan log.
#pragma once

#include <QString>

namespace bench {

void writeBigCatalogue(const QString& folder, int films);

} // namespace bench
