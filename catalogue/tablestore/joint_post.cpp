// SPDX-License-Identifier: GPL-2.0-or-later
// One transaction over two table files through SQLite's ATTACH.
#include "joint_post.h"

#include "sqlite_db.h"
#include "store_error.h"
#include "table.h"

#include <sqlite3.h>

namespace store {
namespace {

const QString kJoint = QStringLiteral("joint");

void requireWritable(Table& table) {
    if (table.state() != DataSetState::Edit && table.state() != DataSetState::Insert)
        throw StoreError(QStringLiteral("Záznam tabulky „%1“ není otevřen pro úpravy; nelze jej uložit.")
                             .arg(table.tableName()));
    if (table.isReadOnly())
        throw StoreError(QStringLiteral("Tabulku „%1“ nelze měnit: soubor je jen pro čtení.").arg(table.tableName()));
}

// Runs `sql` and keeps quiet about failures: used while unwinding.
void execQuietly(SqliteDb& db, const char* sql) { sqlite3_exec(db.handle(), sql, nullptr, nullptr, nullptr); }

} // namespace

void postTogether(Table& first, Table& second) {
    requireWritable(first);
    requireWritable(second);
    SqliteDb& db = first.connection();
    // Messages name the file that refused: a deferred transaction locks each
    // file only when it is read or written.
    const QString firstLabel = db.label();
    db.setLabel(second.connection().label());
    try {
        Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(kJoint));
        attach.bind(1, QString::fromUtf8(sqlite3_db_filename(second.connection().handle(), "main")));
        attach.step();
    } catch (...) {
        db.setLabel(firstLabel);
        throw;
    }
    qint64 firstRowid = -1;
    qint64 secondRowid = -1;
    try {
        db.exec(QStringLiteral("BEGIN"));
        try {
            // The attached file's schema is read before the first file is
            // touched, so its refusals (locked, damaged) carry its own name.
            db.exec(QStringLiteral("PRAGMA %1.schema_version").arg(kJoint));
            db.setLabel(firstLabel);
            firstRowid = first.writeRecord(db, QStringLiteral("main"));
            db.setLabel(second.connection().label());
            secondRowid = second.writeRecord(db, kJoint);
            db.setLabel(firstLabel);
            db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            execQuietly(db, "ROLLBACK");
            first.takeWritten();
            second.takeWritten();
            throw;
        }
    } catch (...) {
        db.setLabel(firstLabel);
        execQuietly(db, "DETACH DATABASE joint");
        throw;
    }
    execQuietly(db, "DETACH DATABASE joint");
    QList<RowChange> changes;
    for (Table* table : {&first, &second})
        if (std::optional<RowChange> change = table->takeWritten())
            changes << *change;
    first.finishPost(firstRowid);
    second.finishPost(secondRowid);
    reportChanges(changes);
}

} // namespace store
