// SPDX-License-Identifier: GPL-2.0-or-later
// Making the table files attached under one prefix hold exactly what those
// under another hold, within the caller's transaction.
#pragma once

#include <QString>

namespace store {
class SqliteDb;
}

namespace store::backup {

// For each of the catalogue's four files: drops every table and view of
// `to` + name, creates the tables, indexes, triggers and views of `from` +
// name from their own SQL, copies the rows with their record numbers, and the
// ID counters (sqlite_sequence). The file's own settings (page size) stay.
void replaceTables(SqliteDb& db, const QString& from, const QString& to);

} // namespace store::backup
