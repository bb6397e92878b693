// Undo and redo of row changes through one connection with the other files attached.
#include "change_replay.h"

#include "file_reason.h"
#include "sqlite_db.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace store {
namespace {

// Runs `sql` and keeps quiet about failures: used while unwinding.
void execQuietly(SqliteDb& db, const char* sql) { sqlite3_exec(db.handle(), sql, nullptr, nullptr, nullptr); }

QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteIdentifier(n);
    return quoted.join(QLatin1Char(','));
}

void writeImage(SqliteDb& db, const QString& target, const RowChange& change, bool rowExists,
                const std::optional<QByteArray>& image) {
    if (!image) {
        Statement remove(db, QStringLiteral("DELETE FROM %1 WHERE rowid=?1").arg(target));
        remove.bind(1, QVariant::fromValue(change.rowid));
        remove.step();
        return;
    }
    const int n = int(change.columns.size());
    if (rowExists) {
        QStringList assignments;
        for (int i = 0; i < n; ++i)
            assignments << QStringLiteral("%1=?%2").arg(quoteIdentifier(change.columns[i])).arg(i + 1);
        Statement update(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3")
                                 .arg(target, assignments.join(QLatin1Char(',')))
                                 .arg(n + 1));
        for (int i = 0; i < n; ++i)
            update.bind(i + 1, Statement::decodeColumn(*image, i));
        update.bind(n + 1, QVariant::fromValue(change.rowid));
        update.step();
        return;
    }
    QStringList marks;
    for (int i = 0; i <= n; ++i)
        marks << QStringLiteral("?%1").arg(i + 1);
    Statement insert(db, QStringLiteral("INSERT INTO %1 (rowid,%2) VALUES (%3)")
                             .arg(target, quotedList(change.columns), marks.join(QLatin1Char(','))));
    insert.bind(1, QVariant::fromValue(change.rowid));
    for (int i = 0; i < n; ++i)
        insert.bind(i + 2, Statement::decodeColumn(*image, i));
    insert.step();
}

} // namespace

void replayChanges(const QList<RowChange>& changes, Replay direction) {
    if (changes.isEmpty())
        return;
    QStringList files;
    for (const RowChange& c : changes)
        if (!files.contains(c.file))
            files << c.file;
    for (const QString& file : files)
        if (writeProtected(file))
            throw writeProtectedError(QFileInfo(file).completeBaseName(), file);
    const auto schemaOf = [&files](const QString& file) {
        const qsizetype i = files.indexOf(file);
        return i == 0 ? QStringLiteral("main") : QStringLiteral("f%1").arg(i);
    };

    SqliteDb db;
    db.open(files.first(), false, false, QFileInfo(files.first()).fileName());
    for (qsizetype i = 1; i < files.size(); ++i) {
        Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(schemaOf(files[i])));
        attach.bind(1, files[i]);
        attach.step();
    }
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const bool undo = direction == Replay::Undo;
        for (qsizetype k = 0; k < changes.size(); ++k) {
            const int index = int(undo ? changes.size() - 1 - k : k);
            const RowChange& change = changes[index];
            db.setLabel(QFileInfo(change.file).fileName());
            const QString schema = schemaOf(change.file);
            const std::optional<QByteArray>& expected = undo ? change.after : change.before;
            const std::optional<QByteArray> now = readRowImage(db, schema, change.table, change.columns, change.rowid);
            if (now != expected)
                throw RowChangedSince(index, QStringLiteral("Záznam tabulky „%1“ mezitím změnil jiný program.").arg(change.table));
            writeImage(db, quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(change.table), change,
                       now.has_value(), undo ? change.before : change.after);
        }
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        execQuietly(db, "ROLLBACK");
        throw;
    }
}

} // namespace store
