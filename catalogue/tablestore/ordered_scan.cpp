// SPDX-License-Identifier: GPL-2.0-or-later
// Passes over a table file, each keeping the rows of one stretch of an order.
// The stretch's rowids are tested inside SQLite, so a row of another stretch
// costs the test only and none of its values is read.
#include "ordered_scan.h"

#include "sqlite_db.h"
#include "table_order.h"

#include <QVariant>
#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace store {
namespace {

// The first pass takes at most this many rows of a size guessed: the
// following ones take as many as fit the bytes by the rows read so far.
constexpr qsizetype kFirstPassRows = 16384;
constexpr qsizetype kGuessedRowBytes = 256;
const char* const kInPass = "vidrola_in_pass";

// The stretch's rowids, sorted.
using PassRowids = std::vector<qint64>;

void inPass(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto* rowids = static_cast<const PassRowids*>(sqlite3_user_data(context));
    sqlite3_result_int(context, std::binary_search(rowids->begin(), rowids->end(), sqlite3_value_int64(argv[0])));
}

// The test function registered on the connection for the scan's lifetime.
class PassFunction {
public:
    PassFunction(SqliteDb& db, PassRowids& rowids) : db_(db)
    {
        const int rc = sqlite3_create_function_v2(db.handle(), kInPass, 1, SQLITE_UTF8, &rowids, inPass, nullptr,
                                                  nullptr, nullptr);
        if (rc != SQLITE_OK)
            db.fail(rc);
    }
    ~PassFunction() { sqlite3_create_function_v2(db_.handle(), kInPass, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr); }
    PassFunction(const PassFunction&) = delete;
    PassFunction& operator=(const PassFunction&) = delete;

private:
    SqliteDb& db_;
};

// A row the pass keeps: where its encoding lies in the pass's bytes.
struct Kept {
    qint64 rowid;
    quint32 offset;
    quint32 length;
};

} // namespace

void scanInOrder(SqliteDb& db, const QString& table, const QStringList& columns, const TableOrder& order,
                 const std::function<void(const QByteArray& row)>& visit, qsizetype passBytes)
{
    PassRowids rowids;
    PassFunction function(db, rowids);
    Statement scan(db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ?1 AND ?2 AND %3(rowid)")
                           .arg(columns.join(QLatin1Char(',')), quoteIdentifier(table), QLatin1String(kInPass)));
    std::vector<std::pair<qint64, int>> wanted;  // rowid and place in the stretch, by rowid
    std::vector<Kept> kept;                      // in rowid order, as the file gives them
    std::vector<int> keptAt;                     // by place: index into kept, -1 when gone
    QByteArray bytes;
    int passRows = int(std::clamp<qsizetype>(passBytes / kGuessedRowBytes, 1, kFirstPassRows));
    for (int first = 0; first < order.size();) {
        const int count = std::min(passRows, order.size() - first);
        wanted.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            wanted[size_t(i)] = {order.rowidAt(first + i), i};
        std::sort(wanted.begin(), wanted.end());
        rowids.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            rowids[size_t(i)] = wanted[size_t(i)].first;

        kept.clear();
        bytes.resize(0);
        scan.reset();
        scan.bind(1, QVariant::fromValue(rowids.front()));
        scan.bind(2, QVariant::fromValue(rowids.back()));
        while (scan.step()) {
            const qsizetype offset = bytes.size();
            scan.appendRow(bytes);
            kept.push_back({scan.columnInt64(0), quint32(offset), quint32(bytes.size() - offset)});
        }
        scan.reset();

        keptAt.assign(size_t(count), -1);
        size_t k = 0;
        for (const auto& [rowid, place] : wanted) {
            while (k < kept.size() && kept[k].rowid < rowid)
                ++k;
            if (k < kept.size() && kept[k].rowid == rowid)
                keptAt[size_t(place)] = int(k);
        }
        for (const int at : keptAt)
            if (at >= 0)
                visit(QByteArray::fromRawData(bytes.constData() + kept[size_t(at)].offset, kept[size_t(at)].length));
        first += count;
        const qsizetype perRow = std::max<qsizetype>(1, qsizetype(bytes.size()) / count);
        passRows = int(std::clamp<qsizetype>(passBytes / perRow, 1, std::numeric_limits<int>::max()));
        // Room for rows somewhat longer than these without doubling the buffer.
        bytes.reserve(std::max(bytes.capacity(), std::min(qsizetype(passRows) * perRow, passBytes) * 5 / 4));
    }
}

} // namespace store
