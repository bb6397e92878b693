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

QString quoteIdentifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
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

void TableOrder::build(SqliteDb& db, const QString& table, const QList<FieldDef>& fields,
                       const IndexInfo& index) {
    kinds_.clear();
    fields_ = index.fields;
    QStringList columns{QStringLiteral("rowid")};
    for (int f : index.fields) {
        kinds_ << fields[f].kind;
        columns << quoteIdentifier(fields[f].name);
    }
    std::vector<std::string> keys;
    std::vector<qint64> rowids;
    Statement select(db, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), quoteIdentifier(table)));
    QList<QVariant> values(kinds_.size());
    const bool singleText = kinds_.size() == 1 && kinds_[0] == FieldKind::Text;
    QVarLengthArray<QChar, 256> text;  // a title decoded without an allocation
    while (select.step()) {
        rowids.push_back(select.columnInt64(0));
        if (singleText && select.columnType(1) == SQLITE_TEXT) {
            const QByteArrayView utf8 = select.columnUtf8(1);
            text.resize(utf8.size());
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QChar* end = decoder.appendToBuffer(text.data(), utf8);
            std::string key;
            appendTextKey(key, QStringView(text.data(), end - text.data()));
            keys.push_back(std::move(key));
            continue;
        }
        for (int i = 0; i < kinds_.size(); ++i)
            values[i] = fieldtext::fromStorage(kinds_[i], select.column(i + 1));
        keys.push_back(keyOf(values));
    }
    struct Entry {
        std::string key;
        qint64 rowid;
    };
    std::vector<Entry> entries;
    entries.reserve(rowids.size());
    for (size_t i = 0; i < rowids.size(); ++i)
        entries.push_back({std::move(keys[i]), rowids[i]});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.rowid < b.rowid;
    });
    keys_.clear();
    rowids_.clear();
    keys_.reserve(entries.size());
    rowids_.reserve(entries.size());
    for (Entry& e : entries) {
        keys_.push_back(std::move(e.key));
        rowids_.push_back(e.rowid);
    }
}

int TableOrder::positionOf(qint64 rowid) const {
    const auto it = std::find(rowids_.begin(), rowids_.end(), rowid);
    return it == rowids_.end() ? -1 : int(it - rowids_.begin());
}

std::pair<int, int> TableOrder::equalRange(const QVariant& value) const {
    const std::string key = keyOf({value});
    const auto range = std::equal_range(keys_.begin(), keys_.end(), key);
    return {int(range.first - keys_.begin()), int(range.second - keys_.begin())};
}

void TableOrder::remove(qint64 rowid) {
    const int position = positionOf(rowid);
    if (position < 0)
        return;
    keys_.erase(keys_.begin() + position);
    rowids_.erase(rowids_.begin() + position);
}

int TableOrder::insert(qint64 rowid, const QList<QVariant>& record) {
    QList<QVariant> keyValues;
    for (int f : fields_)
        keyValues << record[f];
    std::string key = keyOf(keyValues);
    size_t lo = 0, hi = rowids_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int c = keys_[mid].compare(key);
        if (c < 0 || (c == 0 && rowids_[mid] < rowid))
            lo = mid + 1;
        else
            hi = mid;
    }
    keys_.insert(keys_.begin() + qsizetype(lo), std::move(key));
    rowids_.insert(rowids_.begin() + qsizetype(lo), rowid);
    return int(lo);
}

} // namespace store
