// Import of films from a CSV file in the export's own layout: every line is
// checked first, then the new films are written in one transaction or not at all.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace store {
class DataSet;
}

// A film is the same as another when both CD number and Czech title agree.
QString filmKey(qint64 cd, const QString& titleCz);
// The keys of every film of `films`, read in one pass.
QSet<QString> filmKeysOf(store::DataSet& films);

struct ImportLine {
    int line = 0;          // 1-based number of the file line the film starts on
    qint64 cd = 0;
    QString titleCz;
    QList<QVariant> values; // the fourteen columns as field values, NULL for empty
};

struct ImportFault {
    int line = 0;
    QStringList reasons;
};

struct ImportPlan {
    QString encoding;               // "Windows-1250" or "UTF-8"
    QList<ImportLine> films;        // new films in file order
    QList<ImportLine> duplicates;   // lines that match a film already there (or an earlier line)
    QList<ImportFault> faults;
};

// Called now and then with the work done so far and the whole work.
using ImportProgress = std::function<void(qint64 done, qint64 total)>;

// The largest file the import reads, some 700 000 films. Checking a file of
// this size takes 1.1 GB, at worst (nothing but line ends or semicolons)
// 1.8 GB. Lines may be of any length.
inline constexpr qint64 kLargestImportFile = 64 << 20;

// The bytes of the file to import. A missing or unreadable file, a folder and
// a file of more than kLargestImportFile bytes throw StoreError naming the path.
QByteArray readImportFile(const QString& path);

// Reads the file's bytes: UTF-8 when they start with a byte-order mark or are
// valid UTF-8, otherwise Windows-1250; a UTF-16 file is refused as a fault of
// line 1. Line 1 must be the CSV header; a line of 13 semicolons after it is
// skipped; blank lines at the end are ignored. Every other line must hold 14
// values each ended by ";" (a value in double quotes may hold ";", doubled
// quotes and line breaks): a whole CD number, a running time H:mm:ss (or
// empty), whole numbers (or empty) for the number of CDs and the quality,
// "Ano" or "Ne" for the four flags, and each value one that the film table
// takes (its range, characters Windows-1250 can hold).
ImportPlan checkCsvImport(const QByteArray& bytes, const QSet<QString>& existingKeys,
                          const ImportProgress& progress = {});

// The plan as the text shown in the preview and printed by the command line:
// the films to be added, those already there and the faulty lines.
QString importReport(const ImportPlan& plan);

struct ImportResult {
    int written = 0;
    QList<ImportLine> skipped;  // films another program added since the check
};

// Writes the plan's new films into the film table file in one transaction,
// checking inside it which of them the file holds by now (another import
// meanwhile) and leaving those out; a failure (or a kill) leaves the file as
// it was. Throws store::StoreError, also for a write-protected file.
ImportResult writeImport(const QString& filmFile, const ImportPlan& plan, const ImportProgress& progress = {});
