// SPDX-License-Identifier: GPL-2.0-or-later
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
#include <vector>

namespace store {
class DataSet;
}

// A film is the same as another when both CD number and Czech title agree.
QString filmKey(qint64 cd, const QString& titleCz);
// The keys of every film of `films`, read in one pass.
QSet<QString> filmKeysOf(store::DataSet& films);
// The same of what the film table file holds, read on a connection of its
// own (so on any thread). Throws StoreError.
QSet<QString> filmKeysOfFile(const QString& filmFile);

struct ImportLine {
    int line = 0;          // 1-based number of the file line the film starts on
    qint64 cd = 0;
    QString titleCz;
    QList<QVariant> values; // the fourteen columns as field values, NULL for empty
};

// Lines of a checked file, kept as where each starts in the file's bytes and
// read again when asked for: a million of them take 16 MB beside the file.
class ImportLines {
public:
    ImportLines() = default;
    // Lines of `bytes`, which are UTF-8 when `utf8`, otherwise Windows-1250.
    ImportLines(const QByteArray& bytes, bool utf8) : bytes_(bytes), utf8_(utf8) {}

    // No lines, of the same bytes.
    ImportLines none() const { return ImportLines(bytes_, utf8_); }
    void append(qsizetype offset, int line) { entries_.push_back({offset, line}); }
    // The line `i` of `other`, which reads the same bytes.
    void append(const ImportLines& other, qsizetype i) { entries_.push_back(other.entries_[size_t(i)]); }

    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    int lineAt(qsizetype i) const { return entries_[size_t(i)].line; }
    // The line read again, with the values its check gave.
    ImportLine operator[](qsizetype i) const;
    // The same with only its line, CD number and Czech title, read faster.
    ImportLine heading(qsizetype i) const;

    class const_iterator {
    public:
        const_iterator(const ImportLines* lines, qsizetype i) : lines_(lines), i_(i) {}
        ImportLine operator*() const { return (*lines_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        const ImportLines* lines_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Entry {
        qsizetype offset;  // of the line's first byte
        int line;
    };
    QByteArray bytes_;
    bool utf8_ = false;
    std::vector<Entry> entries_;
};

struct ImportFault {
    int line = 0;
    QStringList reasons;
};

struct ImportPlan {
    QString encoding;              // "Windows-1250" or "UTF-8"
    ImportLines films;             // new films in file order
    ImportLines duplicates;        // lines that match a film already there (or an earlier line)
    QList<ImportFault> faults;
};

// Called now and then with the work done so far and the whole work.
using ImportProgress = std::function<void(qint64 done, qint64 total)>;

// The largest file the import reads, some 1 200 000 films as the export
// writes them. The check keeps the file's bytes and 16 bytes a line; the
// preview's report and the keys of the films take some 500 bytes a film,
// about 800 MB for a file of this size.
inline constexpr qint64 kLargestImportFile = 128 << 20;

// The bytes of the file to import. A missing or unreadable file, a folder and
// a file of more than kLargestImportFile bytes throw StoreError naming the path.
QByteArray readImportFile(const QString& path);

// Reads the file's bytes: UTF-8 when they start with a byte-order mark or are
// valid UTF-8, otherwise Windows-1250; a UTF-16 file is refused as a fault of
// line 1. The plan's lines refer to `bytes`, which must outlive it. Line 1 must be the CSV header; a line of 13 semicolons after it is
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
    ImportLines skipped;  // films another program added since the check
};

// Writes the plan's new films into the film table file in one transaction,
// checking inside it which of them the file holds by now (another import
// meanwhile) and leaving those out; a failure (or a kill) leaves the file as
// it was. Throws store::StoreError, also for a write-protected file.
ImportResult writeImport(const QString& filmFile, const ImportPlan& plan, const ImportProgress& progress = {});
