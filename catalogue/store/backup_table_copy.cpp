// SPDX-License-Identifier: GPL-2.0-or-later
// Tables recreated from their stored SQL and filled with INSERT ... SELECT.
#include "backup_table_copy.h"

#include "backup_snapshot.h"
#include "sqlite_db.h"
#include "store_error.h"

#include <QList>
#include <QStringList>

namespace store::backup {
namespace {

// Rebuilds each target file's contents from a source file attached to the same connection.
// replaceTables drops the target's tables and views, then replays the source's stored CREATE
// statements with the target schema put in, copying rows between the tables and the remaining
// objects. The caller must have attached both sets of files and opened the transaction, since
// nothing here begins, commits or rolls back.
struct Object {
    QString type;
    QString name;
    QString sql;
};

// Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL and return with their
// table, so they are skipped. The list is read to its end before the caller changes the schema it
// describes.
QList<Object> objectsOf(SqliteDb& db, const QString& schema) {
    QList<Object> objects;
    Statement list(db, QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master "
                                      "WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid")
                           .arg(schema));
    while (list.step())
        objects.append({list.column(0).toString(), list.column(1).toString(), list.column(2).toString()});
    return objects;
}

bool hasSequence(SqliteDb& db, const QString& schema) {
    Statement find(db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'sqlite_sequence'").arg(schema));
    return find.step();
}

// SQLite stores every CREATE statement as "CREATE <kind> <name>...", the
// name unqualified: the target schema goes in front of the name.
QString qualified(const QString& sql, const QString& schema) {
    // For the schema l_zanr, "CREATE INDEX i ON t(x)" becomes "CREATE INDEX l_zanr.i ON t(x)". Any
    // other beginning, such as CREATE VIRTUAL TABLE, is refused with an exception, which leaves
    // the rollback to the caller.
    for (const char* head : {"CREATE TABLE ", "CREATE INDEX ", "CREATE UNIQUE INDEX ", "CREATE VIEW ", "CREATE TRIGGER "})
        if (sql.startsWith(QLatin1String(head)))
            return QLatin1String(head) + schema + QLatin1Char('.') + sql.mid(int(qstrlen(head)));
    throw StoreError(QStringLiteral("Záloha obsahuje objekt, který nelze obnovit: %1").arg(sql.left(60)));
}

// Naming rowid on both sides keeps the record numbers, which SQLite would otherwise assign anew,
// closing gaps left by deleted rows. It also means the table must have a rowid. Columns are listed
// by name, from the source.
void copyRows(SqliteDb& db, const QString& table, const QString& from, const QString& to) {
    QStringList columns;
    Statement info(db, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2)"));
    info.bind(1, table);
    info.bind(2, from);
    while (info.step())
        columns << quoteIdentifier(info.column(0).toString());
    const QString list = columns.join(QStringLiteral(", "));
    db.exec(QStringLiteral("INSERT INTO %1.%2 (rowid, %3) SELECT rowid, %3 FROM %4.%2")
                .arg(to, quoteIdentifier(table), list, from));
}

} // namespace

void replaceTables(SqliteDb& db, const QString& from, const QString& to) {
    const QStringList sources = catalogueSchemas(from);
    const QStringList targets = catalogueSchemas(to);
    for (int i = 0; i < sources.size(); ++i) {
        const QString& source = sources[i];
        const QString& target = targets[i];
        // Indexes and triggers need no DROP of their own, as they go with their table or view.
        for (const Object& old : objectsOf(db, target))
            if (old.type == QLatin1String("table") || old.type == QLatin1String("view"))
                db.exec(QStringLiteral("DROP %1 %2.%3").arg(old.type.toUpper(), target, quoteIdentifier(old.name)));
        const QList<Object> objects = objectsOf(db, source);
        // Rows first, indexes after them: building an index once is faster.
        for (const Object& object : objects)
            if (object.type == QLatin1String("table")) {
                db.exec(qualified(object.sql, target));
                copyRows(db, object.name, source, target);
            }
        // Triggers are created only now, so they did not fire for the copied rows.
        for (const Object& object : objects)
            if (object.type != QLatin1String("table"))
                db.exec(qualified(object.sql, target));
        // SQLite creates sqlite_sequence with the first AUTOINCREMENT table and never lets it be
        // dropped. A target without it has no counters to set.
        if (!hasSequence(db, target))
            continue;
        // Copying rows has already set counters from the highest rowid, so those entries are
        // cleared first to avoid doubles. The source's counter may be higher: with 40 as the last
        // row left but 57 once given out, the next number must be 58, not 41.
        db.exec(QStringLiteral("DELETE FROM %1.sqlite_sequence").arg(target));
        if (hasSequence(db, source))
            db.exec(QStringLiteral("INSERT INTO %1.sqlite_sequence SELECT * FROM %2.sqlite_sequence").arg(target, source));
    }
}

} // namespace store::backup
