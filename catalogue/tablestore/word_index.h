// Folded text of the searched fields of every record of a table (lower case,
// no diacritics), for finding the records that contain every typed word.
#pragma once

#include "field_kind.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

namespace store {

class SqliteDb;

// `text` in lower case with its diacritics removed ("Čelisti" -> "celisti"),
// as UTF-8; characters without a plain form are only lower-cased.
std::string foldForSearch(QStringView text);
// The folded words of a typed search text, split at blanks.
std::vector<std::string> searchWords(const QString& typed);

class WordIndex {
public:
    // `searched`: positions of the searched fields in the table's field list.
    WordIndex(QList<FieldDef> fields, QList<int> searched);

    // Reads the searched fields of every record of `table` through `db`;
    // returns early, incomplete, once `stop` is set.
    void build(SqliteDb& db, const QString& table, const std::atomic<bool>& stop);
    // A record posted (values as the cursor holds them) or deleted.
    void put(qint64 rowid, const QList<QVariant>& record);
    void remove(qint64 rowid);

    // True when the record's text contains every word (words from searchWords).
    bool matches(qint64 rowid, const std::vector<std::string>& words) const;
    int size() const { return int(entries_.size()); }

private:
    struct Entry {
        quint32 offset;
        quint32 length;
    };
    void store(qint64 rowid, const std::string& text);
    void compact();

    QList<FieldDef> fields_;
    QList<int> searched_;
    std::string arena_;  // folded texts end to end, fields joined by '\x01'
    size_t unused_ = 0;  // bytes of replaced or removed texts still in the arena
    std::unordered_map<qint64, Entry> entries_;
};

} // namespace store
