// SPDX-License-Identifier: GPL-2.0-or-later
// CREATE TABLE / CREATE INDEX text of a table definition and the writing of
// a new table file.
#include "table_def.h"

#include "sqlite_db.h"
#include "store_error.h"

#include <QFile>
#include <QFileInfo>

namespace store {

QString createTableSql(const TableDef& table) {
    QStringList columns;
    for (const FieldDef& f : table.fields) {
        columns << (f.kind == FieldKind::AutoInc
                        ? QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(quoteIdentifier(f.name))
                        : QStringLiteral("%1 %2").arg(quoteIdentifier(f.name), declaredType(f.kind)));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(table.name), columns.join(QStringLiteral(", ")));
}

QString createIndexSql(const TableDef& table, const IndexDef& index) {
    QStringList fields;
    for (const QString& f : index.fields)
        fields << quoteIdentifier(f);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(index.name),
             quoteIdentifier(table.name), fields.join(QStringLiteral(", ")));
}

void createTableFile(const QString& path, const TableDef& table, const std::function<void(SqliteDb&)>& fill) {
    const QString label = QFileInfo(path).fileName();
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("Soubor „%1“ už existuje; nic nebylo přepsáno.").arg(path));
    try {
        SqliteDb db;
        db.open(path, false, true, label);
        db.exec(QStringLiteral("BEGIN"));
        db.exec(createTableSql(table));
        for (const IndexDef& index : table.indexes)
            db.exec(createIndexSql(table, index));
        if (fill)
            fill(db);
        db.exec(QStringLiteral("COMMIT"));
    } catch (const StoreError&) {
        QFile::remove(path);
        throw;
    }
}

} // namespace store
