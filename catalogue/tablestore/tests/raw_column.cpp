// SPDX-License-Identifier: GPL-2.0-or-later
// Raw SQL reads of table files for the store's tests.
#include "raw_column.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

QStringList readRawColumn(const QString& filePath, const QString& sql) {
    QStringList out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(filePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        out << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("<NULL>"));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}
