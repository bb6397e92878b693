// SPDX-License-Identifier: GPL-2.0-or-later
// A large generated catalogue for the benchmark: made-up Czech titles, shuffled
// CD numbers, genres, some lent films and a loan log.
#pragma once

#include <QString>

namespace bench {

void writeBigCatalogue(const QString& folder, int films);

// Writes the catalogue into `folder`, makes it the working folder and keeps the
// window settings file inside it, for benchmarks that start the windows.
void enterBigCatalogue(const QString& folder, int films);

} // namespace bench
