// SPDX-License-Identifier: GPL-2.0-or-later
// Folded record texts in one buffer, looked up by rowid; a substring test per word.
#include "word_index.h"

#include "field_text.h"
#include "sqlite_db.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <mutex>

namespace store {
namespace {

// Folded form of every character up to U+024F (Latin-1 and Latin Extended),
// which covers Windows-1250; other characters are only lower-cased.
constexpr int kTableSize = 0x250;

// Built once, on the first call. call_once lets the background build and a search on another
// thread arrive together; afterwards the table is only read.
const std::array<std::string, kTableSize>& foldTable() {
    static std::array<std::string, kTableSize> table;
    static std::once_flag made;
    std::call_once(made, [] {
        for (int c = 0; c < kTableSize; ++c) {
            // Form D puts the base letter first and its marks after it, so left(1) drops them:
            // U+010C becomes "C" plus a caron, then "c".
            const QString base = QString(QChar(c)).normalized(QString::NormalizationForm_D).left(1).toLower();
            table[size_t(c)] = base.toStdString();
        }
        // Letters with a stroke have no decomposition.
        for (const char16_t c : {u'Ł', u'ł'})
            table[c] = "l";
        for (const char16_t c : {u'Đ', u'đ'})
            table[c] = "d";
    });
    return table;
}

} // namespace

// Record texts and typed words both pass through here, which is what lets containsAll compare
// plain bytes.
std::string foldForSearch(QStringView text) {
    const auto& table = foldTable();
    std::string folded;
    folded.reserve(size_t(text.size()));
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            folded += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
        } else if (c < kTableSize) {
            folded += table[c];
        } else {
            folded += QString(ch).toLower().toStdString();
        }
    }
    return folded;
}

// Blanks at either end give no empty words: "  Čelisti 2 " becomes "celisti" and "2". Blank input
// gives an empty list, which matches every record.
std::vector<std::string> searchWords(const QString& typed) {
    std::vector<std::string> words;
    for (const QString& word : typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        words.push_back(foldForSearch(word));
    return words;
}

WordIndex::WordIndex(QList<FieldDef> fields, QList<int> searched)
    : fields_(std::move(fields)), searched_(std::move(searched)) {}

// The rowid is column 0 of the scan, so searched field i is column i + 1. The old contents go
// first because store() does not look for an earlier entry.
void WordIndex::build(SqliteDb& db, const QString& table, const std::atomic<bool>& stop) {
    QStringList columns;
    for (const int f : searched_)
        columns << quoteIdentifier(fields_[f].name);
    Statement scan(db, QStringLiteral("SELECT rowid, %1 FROM %2").arg(columns.join(QLatin1Char(',')), quoteIdentifier(table)));
    dense_.clear();
    sparse_.clear();
    count_ = 0;
    arena_.clear();
    unused_ = 0;
    std::string text;
    for (int n = 1; scan.step(); ++n) {
        // Polled once per 4096 records; relaxed order is enough, as the flag guards no other data.
        if (n % 4096 == 0 && stop.load(std::memory_order_relaxed))
            return;
        text.clear();
        for (int i = 0; i < searched_.size(); ++i) {
            const FieldKind kind = fields_[searched_[i]].kind;
            // The separator keeps a word from matching across two fields: "ab" and "cd" run
            // together would contain "bc".
            if (i > 0)
                text += '\x01';
            // Text is folded straight from its UTF-8 bytes; other kinds are searched in their
            // display form, the one put() folds too.
            if (kind == FieldKind::Text) {
                const QByteArrayView utf8 = scan.columnUtf8(i + 1);
                text += foldForSearch(QString::fromUtf8(utf8));
            } else {
                text += foldForSearch(fieldtext::display(kind, fieldtext::fromStorage(kind, scan.column(i + 1))));
            }
        }
        store(scan.columnInt64(0), text);
    }
}

// Joins the fields in the same order and with the same separator as build(). Serves new and
// changed records alike: remove() does nothing for an unknown rowid, and for a known one it keeps
// count_ and unused_ right before store() adds the new text.
void WordIndex::put(qint64 rowid, const QList<QVariant>& record) {
    std::string text;
    for (int i = 0; i < searched_.size(); ++i) {
        if (i > 0)
            text += '\x01';
        const int f = searched_[i];
        text += foldForSearch(fieldtext::display(fields_[f].kind, record.value(f)));
    }
    remove(rowid);
    store(rowid, text);
}

// An empty vector slot does not prove absence: the vector may have grown past a rowid that was
// hashed earlier, so the hash is asked as well. The pointer holds only until the containers next
// change.
WordIndex::Entry* WordIndex::find(qint64 rowid) {
    if (rowid >= 0 && rowid < qint64(dense_.size()) && dense_[size_t(rowid)].offset != kAbsent)
        return &dense_[size_t(rowid)];
    const auto it = sparse_.find(rowid);
    return it == sparse_.end() ? nullptr : &it->second;
}

void WordIndex::remove(qint64 rowid) {
    Entry* entry = find(rowid);
    if (!entry)
        return;
    unused_ += entry->length;
    // A vector slot is only marked absent, since the other records are found by their position.
    if (rowid >= 0 && rowid < qint64(dense_.size()) && entry == &dense_[size_t(rowid)])
        *entry = Entry{};
    else
        sparse_.erase(rowid);
    --count_;
    // Compacts only when over 1 MiB is unused and that is more than half the arena, so the copying
    // stays rare: 1.4 MiB unused of 3 does not trigger it, 1.6 does.
    if (unused_ > (1u << 20) && unused_ * 2 > arena_.size())
        compact();
}

// Expects that `rowid` has no entry yet.
void WordIndex::store(qint64 rowid, const std::string& text) {
    const Entry entry{arena_.append(text), quint32(text.size())};
    ++count_;
    // Keeps one huge rowid from sizing the vector: with 1000 records the limit is 67536, so rowid
    // 67535 gets a slot and 67536 is hashed, unless the vector already reaches it.
    const qint64 denseLimit = 2 * qint64(count_) + 65536;
    if (rowid >= 0 && (rowid < qint64(dense_.size()) || rowid < denseLimit)) {
        // A quarter extra makes resizes rarer when rowids ascend; new slots start out absent.
        if (rowid >= qint64(dense_.size()))
            dense_.resize(size_t(rowid) + 1 + dense_.size() / 4);
        dense_[size_t(rowid)] = entry;
    } else {
        sparse_[rowid] = entry;
    }
}

// Copies the live texts into a new arena and rewrites their offsets; the old arena must last until
// the final move, as each one reads from it.
void WordIndex::compact() {
    ByteBlocks packed;
    const auto move = [&](Entry& entry) { entry.offset = packed.append(arena_.at(entry.offset, entry.length)); };
    for (Entry& entry : dense_)
        if (entry.offset != kAbsent)
            move(entry);
    for (auto& [rowid, entry] : sparse_)
        move(entry);
    arena_ = std::move(packed);
    unused_ = 0;
}

// Words may overlap or come in any order: "start" contains both "art" and "star".
bool WordIndex::containsAll(std::string_view text, const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (text.find(word) == std::string_view::npos)
            return false;
    return true;
}

// `within` must come from this index in its present state; WordSearch drops its kept hits on every
// put or remove for that reason.
WordIndex::Hits WordIndex::matching(const std::vector<std::string>& words, const Hits* within) const {
    Hits hits;
    hits.dense_.assign(dense_.size(), 0);
    // Rowids past the end of the earlier vector were no hits there, and stopping short keeps the
    // reads inside both vectors.
    const size_t candidates = within ? std::min(dense_.size(), within->dense_.size()) : dense_.size();
    for (size_t rowid = 0; rowid < candidates; ++rowid) {
        if (within && within->dense_[rowid] == 0)
            continue;
        const Entry& e = dense_[rowid];
        if (e.offset != kAbsent && containsAll(arena_.at(e.offset, e.length), words))
            hits.dense_[rowid] = 1;
    }
    for (const auto& [rowid, e] : sparse_)
        if ((!within || within->contains(rowid)) && containsAll(arena_.at(e.offset, e.length), words))
            hits.sparse_.insert(rowid);
    return hits;
}

} // namespace store
