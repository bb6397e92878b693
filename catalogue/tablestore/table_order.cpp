// Sorted record numbers of one named order. Keys: per field a NULL marker
// byte, then a fixed-width number, ISO date/time text or a Czech sort key.
#include "table_order.h"

#include "czech_order.h"
#include "field_text.h"
#include "sqlite_db.h"

#include <algorithm>

#include <QStringDecoder>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace store {
namespace {

void appendInteger(std::string& key, qint64 value) {
    const quint64 biased = quint64(value) ^ (quint64(1) << 63);
    for (int shift = 56; shift >= 0; shift -= 8)
        key += static_cast<char>((biased >> shift) & 0xFF);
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

} // namespace

TableOrder::Entry TableOrder::entryFor(qint64 rowid, std::string_view key) {
    return {prefixOf(key), keys_.append(key), quint32(key.size()), rowid};
}

int TableOrder::compareKeys(const Entry& a, const Entry& b) const {
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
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
        return c != 0 ? c < 0 : a.rowid < b.rowid;
    };
    // A numeric index gives its rows in order already.
    if (!std::is_sorted(entries_.begin(), entries_.end(), before))
        std::sort(entries_.begin(), entries_.end(), before);
}

int TableOrder::positionOf(qint64 rowid) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [rowid](const Entry& e) { return e.rowid == rowid; });
    return it == entries_.end() ? -1 : int(it - entries_.begin());
}

std::pair<int, int> TableOrder::equalRange(const QVariant& value) const {
    const std::string key = keyOf({value});
    const quint64 prefix = prefixOf(key);
    const auto below = [&](const Entry& e) {
        return e.prefix != prefix ? e.prefix < prefix : keyAt(e).compare(key) < 0;
    };
    const auto notAbove = [&](const Entry& e) {
        return e.prefix != prefix ? e.prefix < prefix : keyAt(e).compare(key) <= 0;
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
        return c < 0 || (c == 0 && e.rowid < rowid);
    });
    const auto position = at - entries_.begin();
    entries_.insert(at, entry);
    return int(position);
}

} // namespace store
