// SPDX-License-Identifier: GPL-2.0-or-later
// Sorted record numbers of one named order. Keys: per field a NULL marker
// byte, then a number in as few bytes as it needs, ISO date/time text or a
// Czech sort key.
#include "table_order.h"

#include "czech_order.h"
#include "field_text.h"
#include "sqlite_db.h"

#include <algorithm>

#include <QtEndian>

#include <QStringDecoder>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace store {
namespace {

// A length byte, then the bytes: 0x80 + n for n bytes of a value >= 0, 0x80 - n
// for n bytes of a negative value plus 256^n; so byte order is number order,
// and a CD number's key fits an entry's head.
void appendInteger(std::string& key, qint64 value) {
    int n = 0;
    quint64 bytes = 0;
    if (value >= 0) {
        while (n < 8 && (quint64(value) >> (8 * n)) != 0)
            ++n;
        bytes = quint64(value);
        key += static_cast<char>(0x80 + n);
    } else {
        n = 1;
        while (n < 8 && value < -(qint64(1) << (8 * n)))
            ++n;
        bytes = n == 8 ? quint64(value) : quint64(value + (qint64(1) << (8 * n)));
        key += static_cast<char>(0x80 - n);
    }
    for (int shift = 8 * (n - 1); shift >= 0; shift -= 8)
        key += static_cast<char>((bytes >> shift) & 0xFF);
}

void appendLength(std::string& record, size_t length) {
    do {
        record += static_cast<char>((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
        length >>= 7;
    } while (length != 0);
}

// The length written by appendLength at the start of `bytes`, and its size.
std::pair<size_t, size_t> readLength(std::string_view bytes) {
    size_t length = 0;
    size_t i = 0;
    for (int shift = 0; i < bytes.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        length |= size_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            break;
    }
    return {length, i};
}

} // namespace

// The same bytes as keyOf gives for one text value.
void TableOrder::appendTextKey(std::string& key, QStringView text) {
    key += '\x03';
    key += czechSortKey(text);
    key += '\0';
}

std::string TableOrder::keyOf(const QList<QVariant>& keyValues) const {
    std::string key;
    for (int i = 0; i < kinds_.size(); ++i) {
        const QVariant& v = keyValues[i];
        if (!v.isValid() || v.isNull()) {
            key += '\x02';
            continue;
        }
        key += '\x03';
        switch (kinds_[i]) {
        case FieldKind::AutoInc:
        case FieldKind::Integer: appendInteger(key, v.toLongLong()); break;
        case FieldKind::Logical: key += v.toBool() ? '\x03' : '\x02'; break;
        case FieldKind::Date:
        case FieldKind::Time: key += fieldtext::toStorage(kinds_[i], v).toString().toStdString(); break;
        case FieldKind::Text: key += czechSortKey(v.toString()); break;
        }
        key += '\0';
    }
    return key;
}

namespace {

quint64 prefixOf(std::string_view key) {
    quint64 prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

quint64 prefixOf(const char (&head)[8]) { return qFromBigEndian<quint64>(head); }

} // namespace

TableOrder::Entry TableOrder::entryFor(qint64 rowid, std::string_view key) {
    Entry entry{};
    std::copy_n(key.data(), std::min<size_t>(key.size(), 8), entry.head);
    const bool wide = rowid < 0 || rowid >= qint64(kWideRowid);
    entry.rowid = wide ? kWideRowid : quint32(rowid);
    if (!wide && key.size() <= 8) {
        entry.place = kInline + quint32(key.size());
        return entry;
    }
    std::string record;
    appendLength(record, key.size());
    record += key;
    if (wide)
        record.append(reinterpret_cast<const char*>(&rowid), sizeof rowid);
    entry.place = keys_.append(record);
    return entry;
}

std::string_view TableOrder::keyAt(const Entry& e) const {
    if (e.place >= kInline)
        return std::string_view(e.head, e.place - kInline);
    const auto [length, size] = readLength(keys_.at(e.place, 10));
    return keys_.at(e.place + quint32(size), quint32(length));
}

qint64 TableOrder::wideRowid(const Entry& e) const {
    const auto [length, size] = readLength(keys_.at(e.place, 10));
    qint64 rowid = 0;
    const std::string_view bytes = keys_.at(e.place + quint32(size + length), sizeof rowid);
    std::copy_n(bytes.data(), sizeof rowid, reinterpret_cast<char*>(&rowid));
    return rowid;
}

int TableOrder::compareKeys(const Entry& a, const Entry& b) const {
    const quint64 pa = prefixOf(a.head), pb = prefixOf(b.head);
    if (pa != pb)
        return pa < pb ? -1 : 1;
    return keyAt(a).compare(keyAt(b));
}

void TableOrder::build(SqliteDb& db, const QString& table, const QList<FieldDef>& fields,
                       const IndexInfo& index) {
    kinds_.clear();
    fields_ = index.fields;
    keys_.clear();
    entries_.clear();
    QStringList columns{QStringLiteral("rowid")};
    for (int f : index.fields) {
        kinds_ << fields[f].kind;
        columns << quoteIdentifier(fields[f].name);
    }
    // Read in the index's own order: SQLite then scans the (smaller) index
    // instead of the table, and the rows come nearly sorted.
    const QString orderBy = columns.size() > 1 ? QStringLiteral(" ORDER BY ") + columns.mid(1).join(QLatin1Char(',')) : QString();
    {
        Statement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(table)));
        if (count.step())
            entries_.reserve(size_t(count.columnInt64(0)));
    }
    Statement select(db, QStringLiteral("SELECT %1 FROM %2%3").arg(columns.join(QLatin1Char(',')), quoteIdentifier(table), orderBy));
    QList<QVariant> values(kinds_.size());
    const bool singleText = kinds_.size() == 1 && kinds_[0] == FieldKind::Text;
    const bool singleInteger = kinds_.size() == 1 && (kinds_[0] == FieldKind::Integer || kinds_[0] == FieldKind::AutoInc);
    QVarLengthArray<QChar, 256> text;  // a title decoded without an allocation
    std::string key;
    while (select.step()) {
        const qint64 rowid = select.columnInt64(0);
        if (singleText && select.columnType(1) == SQLITE_TEXT) {
            const QByteArrayView utf8 = select.columnUtf8(1);
            text.resize(utf8.size());
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QChar* end = decoder.appendToBuffer(text.data(), utf8);
            key.clear();
            appendTextKey(key, QStringView(text.data(), end - text.data()));
        } else if (singleInteger && select.columnType(1) == SQLITE_INTEGER) {
            key.assign(1, '\x03');
            appendInteger(key, select.columnInt64(1));
            key += '\0';
        } else {
            for (int i = 0; i < kinds_.size(); ++i)
                values[i] = fieldtext::fromStorage(kinds_[i], select.column(i + 1));
            key = keyOf(values);
        }
        entries_.push_back(entryFor(rowid, key));
    }
    const auto before = [this](const Entry& a, const Entry& b) {
        const int c = compareKeys(a, b);
        return c != 0 ? c < 0 : rowidOf(a) < rowidOf(b);
    };
    // A numeric index gives its rows in order already.
    if (!std::is_sorted(entries_.begin(), entries_.end(), before))
        std::sort(entries_.begin(), entries_.end(), before);
}

int TableOrder::positionOf(qint64 rowid) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [this, rowid](const Entry& e) { return rowidOf(e) == rowid; });
    return it == entries_.end() ? -1 : int(it - entries_.begin());
}

std::pair<int, int> TableOrder::equalRange(const QVariant& value) const {
    const std::string key = keyOf({value});
    const quint64 prefix = prefixOf(key);
    const auto below = [&](const Entry& e) {
        return prefixOf(e.head) != prefix ? prefixOf(e.head) < prefix : keyAt(e).compare(key) < 0;
    };
    const auto notAbove = [&](const Entry& e) {
        return prefixOf(e.head) != prefix ? prefixOf(e.head) < prefix : keyAt(e).compare(key) <= 0;
    };
    const auto first = std::partition_point(entries_.begin(), entries_.end(), below);
    const auto last = std::partition_point(first, entries_.end(), notAbove);
    return {int(first - entries_.begin()), int(last - entries_.begin())};
}

void TableOrder::remove(qint64 rowid) {
    const int position = positionOf(rowid);
    if (position >= 0)
        entries_.erase(entries_.begin() + position);  // its key bytes stay until the next build
}

int TableOrder::insert(qint64 rowid, const QList<QVariant>& record) {
    QList<QVariant> keyValues;
    for (int f : fields_)
        keyValues << record[f];
    const Entry entry = entryFor(rowid, keyOf(keyValues));
    const auto at = std::partition_point(entries_.begin(), entries_.end(), [&](const Entry& e) {
        const int c = compareKeys(e, entry);
        return c < 0 || (c == 0 && rowidOf(e) < rowid);
    });
    const auto position = at - entries_.begin();
    entries_.insert(at, entry);
    return int(position);
}

} // namespace store
