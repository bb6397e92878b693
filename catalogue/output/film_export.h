// SPDX-License-Identifier: GPL-2.0-or-later
// The two export formats of the film catalogue (semicolon-separated and a
// fixed-width text table), written from a data set's rows to any device.
#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace store {
class DataSet;
}

enum class ExportFormat { Csv, Txt };

// Called every few thousand rows with the rows written so far and the total.
using ExportProgress = std::function<void(int done, int total)>;

// Writes the two header lines and one line per row of `films` in its current
// order, Windows-1250 with CR LF after every line ("?" for a character
// Windows-1250 lacks), CSV values as csvValue gives them. The rows are read
// without moving the cursor. A film table without one of the exported fields
// is refused before anything is written; a failed write throws
// store::StoreError with the device's reason.
void writeFilmExport(QIODevice& out, store::DataSet& films, ExportFormat format,
                     const ExportProgress& progress = {});

// Writes the export to a new file beside `path` and puts it in place of
// `path` once complete (a device such as a printer port is written into).
// A write-protected file or folder is refused. Any failure throws
// store::StoreError (naming the output file when writing failed, the table's
// file when reading it failed) and leaves a previous file at `path`
// unchanged, with no file of its own left.
void exportFilmsToFile(const QString& path, store::DataSet& films, ExportFormat format,
                       const ExportProgress& progress = {});
