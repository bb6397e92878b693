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
// order, Windows-1250 with CR LF after every line. The rows are read without
// moving the cursor. A failed write throws store::StoreError with the device's
// reason; what was written before stays written.
void writeFilmExport(QIODevice& out, store::DataSet& films, ExportFormat format,
                     const ExportProgress& progress = {});

// Creates (or empties) `path` and writes the export into it; the file is
// closed also after a failure, which throws store::StoreError naming the file.
void exportFilmsToFile(const QString& path, store::DataSet& films, ExportFormat format,
                       const ExportProgress& progress = {});
