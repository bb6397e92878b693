// SPDX-License-Identifier: GPL-2.0-or-later
// Undo and redo of row changes through one connection with the other files attached.
#include "change_replay.h"

#include "file_reason.h"
#include "sqlite_db.h"

#include <QFileInfo>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace store {
namespace {

// Keeps quiet about failures: used while unwinding.
void rollBackQuietly(SqliteDb& db) { sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr); }

QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteIdentifier(n);
    return quoted.join(QLatin1Char(','));
}

// From 2 with a count of 3 this gives "?2,?3,?4".
QString placeholders(int from, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("?%1").arg(from + i);
    return list.join(QLatin1Char(','));
}

// The statements that read and write the rows of one table, prepared once
// for all its changes (an import's are many).
class TableRows {
public:
    // The given change supplies only the table and its columns; later changes of the same table
    // reuse these statements, so they must list the same columns in the same order. With three
    // columns, UPDATE takes the values as ?1 to ?3 and the rowid as ?4, while INSERT takes the
    // rowid as ?1 and the values as ?2 to ?4.
    TableRows(SqliteDb& db, const QString& schema, const RowChange& change)
        : columns_(int(change.columns.size())), images_(db, schema, change.table, change.columns),
          remove_(db, QStringLiteral("DELETE FROM %1 WHERE rowid=?1").arg(target(schema, change.table))),
          update_(db, QStringLiteral("UPDATE %1 SET (%2)=(%3) WHERE rowid=?%4")
                          .arg(target(schema, change.table), quotedList(change.columns), placeholders(1, columns_))
                          .arg(columns_ + 1)),
          insert_(db, QStringLiteral("INSERT INTO %1 (rowid,%2) VALUES (%3)")
                          .arg(target(schema, change.table), quotedList(change.columns), placeholders(1, columns_ + 1))) {}

    std::optional<QByteArray> read(qint64 rowid) { return images_.read(rowid); }

    // Writes the row `rowid` as `image` holds it, or deletes it for none.
    void write(qint64 rowid, bool exists, const std::optional<QByteArray>& image) {
        // No image means the row must not exist afterwards; otherwise its present existence
        // decides between UPDATE and INSERT.
        Statement& statement = !image ? remove_ : exists ? update_ : insert_;
        statement.reset();
        if (!image) {
            statement.bind(1, QVariant::fromValue(rowid));
        } else if (exists) {
            for (int i = 0; i < columns_; ++i)
                statement.bind(i + 1, Statement::decodeColumn(*image, i));
            statement.bind(columns_ + 1, QVariant::fromValue(rowid));
        } else {
            // The old rowid is given explicitly, so other changes that name this row still find
            // it.
            statement.bind(1, QVariant::fromValue(rowid));
            for (int i = 0; i < columns_; ++i)
                statement.bind(i + 2, Statement::decodeColumn(*image, i));
        }
        statement.step();
        statement.reset();
    }

private:
    static QString target(const QString& schema, const QString& table) {
        return quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(table);
    }

    // Must stay the first member: members are initialised in declaration order, and the statements
    // below take their placeholder counts from it.
    int columns_;
    RowImageReader images_;
    Statement remove_;
    Statement update_;
    Statement insert_;
};

} // namespace

// Replays the list on one connection in one transaction, so a failure at any row takes back the
// rows already written.
void replayChanges(const QList<RowChange>& changes, Replay direction) {
    if (changes.isEmpty())
        return;
    QStringList files;
    for (const RowChange& c : changes)
        if (!files.contains(c.file))
            files << c.file;
    // All files are checked before any is opened, so one protected file stops the replay with
    // nothing touched.
    for (const QString& file : files)
        if (writeProtected(file))
            throw writeProtectedError(QFileInfo(file).completeBaseName(), file);
    const auto schemaOf = [&files](const QString& file) {
        const qsizetype i = files.indexOf(file);
        // The first file is the one opened, which SQLite calls main; the second becomes f1, the
        // third f2.
        return i == 0 ? QStringLiteral("main") : QStringLiteral("f%1").arg(i);
    };

    SqliteDb db;
    db.open(files.first(), false, false, QFileInfo(files.first()).fileName());
    for (qsizetype i = 1; i < files.size(); ++i) {
        Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(schemaOf(files[i])));
        attach.bind(1, files[i]);
        attach.step();
    }
    // The write lock is taken before the first row is read, so no other program can change a row
    // between the comparison and the write.
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    std::map<QString, std::unique_ptr<TableRows>> tables;  // by schema and table
    try {
        const bool undo = direction == Replay::Undo;
        for (qsizetype k = 0; k < changes.size(); ++k) {
            // Undo runs backwards: three changes are taken as 2, 1, 0. A row changed twice must
            // first leave its latest state to match the earlier change.
            const int index = int(undo ? changes.size() - 1 - k : k);
            const RowChange& change = changes[index];
            db.setLabel(QFileInfo(change.file).fileName());
            const QString schema = schemaOf(change.file);
            std::unique_ptr<TableRows>& rows = tables[schema + QLatin1Char('.') + change.table];
            if (!rows)
                rows = std::make_unique<TableRows>(db, schema, change);
            const std::optional<QByteArray>& expected = undo ? change.after : change.before;
            const std::optional<QByteArray> now = rows->read(change.rowid);
            // Comparing optionals also covers existence: undoing an insert expects the row to be
            // there, undoing a deletion expects none.
            if (now != expected)
                throw RowChangedSince(index, QStringLiteral("Záznam tabulky „%1“ mezitím změnil jiný program.").arg(change.table));
            rows->write(change.rowid, now.has_value(), undo ? change.before : change.after);
        }
        // The prepared statements go before the transaction ends, here and in the handler; the map
        // stands outside the try so that both can empty it.
        tables.clear();
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        tables.clear();
        rollBackQuietly(db);
        throw;
    }
}

} // namespace store
