// SPDX-License-Identifier: GPL-2.0-or-later
// The rows of a table file in the sequence of one of its orders, read front
// to back: random reads in an order's sequence are many times slower than one
// pass over the file, and holding the whole file would take as much memory as
// the file. Each pass reads the file once and keeps only the rows of the next
// stretch of the order, as compact encoded rows.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace store {

class SqliteDb;
class TableOrder;

// How many bytes of rows one pass keeps at most, about.
inline constexpr qsizetype kOrderedScanPassBytes = 32 << 20;

// Visits the rows of `order` over `table` of `db` in the order's sequence,
// each as Statement::encodeRow gives the rowid (column 0) and `columns`
// (SQL expressions, quoted names). A row gone from the file since the order
// was read is left out. `passBytes` bounds the rows a pass holds.
void scanInOrder(SqliteDb& db, const QString& table, const QStringList& columns, const TableOrder& order,
                 const std::function<void(const QByteArray& row)>& visit,
                 qsizetype passBytes = kOrderedScanPassBytes);

} // namespace store
