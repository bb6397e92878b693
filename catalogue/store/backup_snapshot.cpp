// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's files read under one lock and copied page by page.
#include "backup_snapshot.h"

#include "catalogue_files.h"
#include "file_reason.h"
#include "store_error.h"
#include "text1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace store::backup {
namespace {

// Holds several table files still on one SQLite connection and copies them out as a consistent
// set. The snapshot's constructor attaches the files, opens a transaction, takes the read locks
// and only then reads the language file and the sizes; copyTo may follow, and the destructor ends
// the transaction. attachCatalogue, lockForReading and copyTo build schema names the same way,
// prefix plus table name, so the prefix must match between them.
QString fileOf(const QString& table) { return table + QStringLiteral(".db"); }

} // namespace

QStringList catalogueSchemas(const QString& prefix) {
    QStringList schemas;
    for (const TableDef& def : catalogue::tableDefs())
        schemas << prefix + def.name;
    return schemas;
}

// The label is switched to each file's name while it is being attached and put back afterwards, so
// that a failure is reported against that file. The path is bound as a value, but the schema name
// has to be part of the SQL text.
void attachCatalogue(SqliteDb& db, const QString& folder, const QString& prefix) {
    const QDir dir(folder);
    for (const TableDef& def : catalogue::tableDefs()) {
        const QString path = dir.absoluteFilePath(fileOf(def.name));
        if (!QFileInfo(path).isFile())
            throw StoreError(QStringLiteral("Ve složce %1 chybí soubor tabulky „%2“.")
                                 .arg(QDir::toNativeSeparators(dir.absolutePath()), fileOf(def.name)));
        const QString label = db.label();
        db.setLabel(fileOf(def.name));
        Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(prefix + def.name));
        attach.bind(1, path);
        attach.step();
        db.setLabel(label);
    }
}

// Reading schema_version makes SQLite open the file and take its shared lock. Outside a
// transaction that lock would end with each statement, and the files would not be held together.
void lockForReading(SqliteDb& db, const QString& prefix) {
    const QString label = db.label();
    for (const TableDef& def : catalogue::tableDefs()) {
        db.setLabel(fileOf(def.name));
        db.exec(QStringLiteral("PRAGMA %1.schema_version").arg(prefix + def.name));
    }
    db.setLabel(label);
}

// The main database is an empty one in memory, so all the table files are attached on equal terms.
// A plain BEGIN locks nothing by itself; the locks come from lockForReading, and sizes measured
// before it could change under another program's commit.
CatalogueSnapshot::CatalogueSnapshot(const QString& folder) : folder_(QFileInfo(folder).absoluteFilePath()) {
    db_.openMemory(QString::fromLatin1(catalogue::kFilmFile));
    attachCatalogue(db_, folder_, QStringLiteral("l_"));
    db_.exec(QStringLiteral("BEGIN"));
    lockForReading(db_, QStringLiteral("l_"));
    const QString languageFile = QDir(folder_).filePath(QString::fromLatin1(catalogue::kLanguageFile));
    QFile file(languageFile);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Soubor „%1“ nelze přečíst: %2")
                             .arg(QString::fromLatin1(catalogue::kLanguageFile),
                                  fileReason(languageFile, file.error(), false)));
    languages_ = file.readAll();
    bytes_ = languages_.size();
    for (const TableDef& def : catalogue::tableDefs())
        bytes_ += QFileInfo(QDir(folder_).filePath(fileOf(def.name))).size();
}

// Ends the read transaction and so lets waiting writers go on. The result is ignored, as a
// destructor has nobody to report it to.
CatalogueSnapshot::~CatalogueSnapshot() {
    if (db_.isOpen())
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void CatalogueSnapshot::copyTo(const QString& target) {
    const QDir dir(target);
    for (const TableDef& def : catalogue::tableDefs()) {
        SqliteDb copy;
        copy.open(dir.filePath(fileOf(def.name)), false, true, fileOf(def.name));
        const QByteArray schema = (QStringLiteral("l_") + def.name).toUtf8();
        // When this returns null, SQLite leaves the error on the destination connection, which is
        // why it is read from copy.
        sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", db_.handle(), schema.constData());
        if (!backup)
            copy.fail(sqlite3_extended_errcode(copy.handle()));
        // All pages in one step: the source stays as the read lock shows it.
        const int stepped = sqlite3_backup_step(backup, -1);
        // Finish has to run even after a failed step, since it releases the backup object. Its
        // result alone is not enough: it does not report a step that ended busy or locked, so both
        // codes are checked.
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE)
            copy.fail(stepped == SQLITE_OK ? finished : stepped);
        if (finished != SQLITE_OK)
            copy.fail(finished);
    }
    text1250::writeWhole(dir.filePath(QString::fromLatin1(catalogue::kLanguageFile)), languages_);
}

} // namespace store::backup
