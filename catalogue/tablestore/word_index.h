// SPDX-License-Identifier: GPL-2.0-or-later
// Folded text of the searched fields of every record of a table (lower case,
// no diacritics), for finding the records that contain every typed word.
#pragma once

#include "byte_blocks.h"
#include "field_kind.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

    // The records whose text contains every word (words from searchWords).
    class Hits {
    public:
        bool contains(qint64 rowid) const {
            if (rowid >= 0 && rowid < qint64(dense_.size()) && dense_[size_t(rowid)] != 0)
                return true;
            return !sparse_.empty() && sparse_.count(rowid) != 0;
        }

    private:
        friend class WordIndex;
        std::vector<quint8> dense_;
        std::unordered_set<qint64> sparse_;
    };
    // One pass over the texts in the order they are kept; with `within`, only
    // over the records found there (a search these words narrow).
    Hits matching(const std::vector<std::string>& words, const Hits* within = nullptr) const;
    int size() const { return count_; }

private:
    struct Entry {
        quint32 offset = kAbsent;
        quint32 length = 0;
    };
    static constexpr quint32 kAbsent = 0xFFFFFFFF;
    Entry* find(qint64 rowid);
    void store(qint64 rowid, const std::string& text);
    void compact();
    static bool containsAll(std::string_view text, const std::vector<std::string>& words);

    QList<FieldDef> fields_;
    QList<int> searched_;
    ByteBlocks arena_;   // folded texts, fields joined by '\x01'
    size_t unused_ = 0;  // bytes of replaced or removed texts still in the arena
    // Record numbers are mostly dense: those up to a little past the count
    // index a vector, any others a hash.
    std::vector<Entry> dense_;
    std::unordered_map<qint64, Entry> sparse_;
    int count_ = 0;
};

} // namespace store
