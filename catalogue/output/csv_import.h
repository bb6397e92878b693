// Import of films from a CSV file in the export's own layout: every line is
// checked first, then the new films are written in one transaction or not at all.
#pragma once

#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace store {
class DataSet;
}

// A film is the same as another when both CD number and Czech title agree.
QString filmKey(qint64 cd, const QString& titleCz);
// The keys of every film of `films`, read in one pass.
QSet<QString> filmKeysOf(store::DataSet& films);

struct ImportLine {
    int line = 0;          // 1-based line number in the file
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

// The largest file the import reads, some 700 000 films. Checking a file of
// this size takes 1.1 GB, at worst (nothing but line ends or semicolons)
// 1.8 GB. Lines may be of any length.
inline constexpr qint64 kLargestImportFile = 64 << 20;
// The bytes of `file`, open for reading; a file of more than
// kLargestImportFile bytes throws StoreError naming it, unread.
QByteArray readImportFile(QFile& file);

// Reads the file's bytes: UTF-8 when they start with a byte-order mark or are
// valid UTF-8, otherwise Windows-1250. Line 1 must be the CSV header; a line
// of 13 semicolons after it is skipped; blank lines at the end are ignored.
// Every other line must hold 14 values each ended by ";": a whole CD number,
// a running time H:mm:ss (or empty), whole numbers (or empty) for the number
// of CDs and the quality, "Ano" or "Ne" for the four flags, and only
// characters Windows-1250 can hold.
ImportPlan checkCsvImport(const QByteArray& bytes, const QSet<QString>& existingKeys);

// The plan as the text shown in the preview and printed by the command line.
QString importReport(const ImportPlan& plan);

// Writes the plan's new films into the film table file in one transaction;
// a failure (or a kill) leaves the file as it was. Throws store::StoreError.
void writeImport(const QString& filmFile, const ImportPlan& plan);
