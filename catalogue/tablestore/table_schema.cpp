// SPDX-License-Identifier: GPL-2.0-or-later
// Fields and indexes of a table, read from the file's schema.
#include "table_schema.h"

#include "sqlite_db.h"

namespace store {

// An unknown table gives no rows and so an empty list.
QList<FieldDef> readFields(SqliteDb& db, const QString& table) {
    QList<FieldDef> fields;
    Statement info(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (info.step()) {
        const QString type = info.column(2).toString();
        // Column 5 is the place in the primary key, counted from 1, and 0 outside it. The type
        // must read INTEGER in full, since SQLite makes no rowid alias of an INT PRIMARY KEY.
        const bool rowidAlias = info.columnInt64(5) == 1 && type.trimmed().toUpper() == QLatin1String("INTEGER");
        fields.push_back({info.column(1).toString(), kindFromDeclaredType(type, rowidAlias)});
    }
    return fields;
}

QList<IndexInfo> readIndexes(SqliteDb& db, const QString& table, const QList<FieldDef>& fields) {
    QList<IndexInfo> indexes;
    // Named indexes in the order the file defines them.
    Statement list(db, QStringLiteral("SELECT name, sql LIKE 'CREATE UNIQUE%' FROM sqlite_master "
                                      "WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL ORDER BY rowid"));
    // Compared exactly, so the name must have the letter case of the schema.
    list.bind(1, table);
    while (list.step())
        indexes.push_back({list.column(0).toString(), {}, list.columnInt64(1) != 0});
    for (IndexInfo& index : indexes) {
        Statement columns(db, QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdentifier(index.name)));
        // Rows come in the index's column order, which makes `index.fields` the sort order of the
        // keys. A column that matches no field, such as an expression, adds nothing.
        while (columns.step()) {
            const QString column = columns.column(2).toString();
            for (int f = 0; f < fields.size(); ++f)
                if (fields[f].name.compare(column, Qt::CaseInsensitive) == 0)
                    index.fields << f;
        }
    }
    return indexes;
}

} // namespace store
