// SPDX-License-Identifier: GPL-2.0-or-later
// The restore's one transaction over the catalogue's files and the note, and
// the completion of a restore that was killed.
#include "backup_restore.h"

#include "backup_snapshot.h"
#include "backup_table_copy.h"
#include "backup_write.h"
#include "catalogue_files.h"
#include "catalogue_schema.h"
#include "file_reason.h"
#include "folder_lock.h"
#include "sqlite_db.h"
#include "store_error.h"
#include "text1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace store::backup {
namespace {

const QString kNote = QStringLiteral("vidrola-obnova.db");

QString languageFile(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(catalogue::kLanguageFile));
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Soubor %1 nelze přečíst: %2")
                             .arg(QDir::toNativeSeparators(path), fileReason(path, file.error(), false)));
    return file.readAll();
}

// Reading a table file rolls back what a killed transaction left in its
// journal, or drops a journal whose transaction committed.
void settle(const QString& path) {
    if (!QFileInfo::exists(path))
        return;
    SqliteDb db;
    db.open(path, false, false, QFileInfo(path).fileName());
    db.exec(QStringLiteral("PRAGMA schema_version"));
}

void settleCatalogue(const QString& folder) {
    for (const TableDef& def : catalogue::tableDefs())
        settle(QDir(folder).filePath(def.name + QStringLiteral(".db")));
}

// The new lang.lst, when the note holds it: the transaction committed.
std::optional<QByteArray> committedLanguages(const QString& path) {
    SqliteDb db;
    db.open(path, false, false, kNote);
    Statement table(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'hotovo'"));
    if (!table.step())
        return std::nullopt;
    Statement done(db, QStringLiteral("SELECT jazyky FROM hotovo"));
    if (!done.step())
        return std::nullopt;
    return QByteArray::fromHex(done.column(0).toString().toLatin1());
}

void removeNote(const QString& folder) {
    QDir dir(folder);
    // Its super-journals go first: the note is what tells them apart.
    for (const QString& journal : dir.entryList({kNote + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden))
        dir.remove(journal);
    dir.remove(kNote + QStringLiteral("-journal"));
    dir.remove(kNote);
}

// With the restore lock held.
bool finishPending(const QString& folder) {
    const QString notePath = QDir(folder).filePath(kNote);
    if (!QFileInfo::exists(notePath))
        return false;
    settleCatalogue(folder);
    if (const std::optional<QByteArray> languages = committedLanguages(notePath))
        text1250::writeWhole(languageFile(folder), *languages);
    removeNote(folder);
    return true;
}

// The backup of the present state, then the one transaction.
RestoreResult writeRestore(const QString& folder, const QString& backupFolder, const QString& root,
                           const QDateTime& now, const FreeSpace& freeSpace, const QByteArray& newLanguages) {
    SqliteDb db;
    db.open(QDir(folder).filePath(kNote), false, true, kNote);
    // lang.lst's bytes as hexadecimal text: the statements bind text as UTF-8.
    db.exec(QStringLiteral("CREATE TABLE hotovo (jazyky TEXT)"));
    attachCatalogue(db, folder, QStringLiteral("l_"));
    attachCatalogue(db, backupFolder, QStringLiteral("b_"));
    // Pages stay in memory until the commit, which locks the files in the
    // order every writer of the catalogue does.
    db.exec(QStringLiteral("PRAGMA cache_spill = 0"));
    db.setLabel(QString::fromLatin1(catalogue::kFilmFile));
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // No other program can write now; readers, this snapshot among them, still read.
        RestoreResult result;
        {
            CatalogueSnapshot present(folder);
            const std::optional<WrittenBackup> written =
                writeBackup(present, root, Kind::BeforeRestore, now, freeSpace);
            result.before = written->backup;
            result.removedForSpace = written->removedForSpace;
        }
        replaceTables(db, QStringLiteral("b_"), QStringLiteral("l_"));
        Statement done(db, QStringLiteral("INSERT INTO hotovo VALUES (?1)"));
        done.bind(1, QString::fromLatin1(newLanguages.toHex()));
        done.step();
        db.exec(QStringLiteral("COMMIT"));
        return result;
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

void checkBackupFolder(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        throw StoreError(QStringLiteral("Složka zálohy %1 neexistuje.").arg(QDir::toNativeSeparators(folder)));
    for (const TableDef& def : catalogue::tableDefs()) {
        const QString file = def.name + QStringLiteral(".db");
        const QString path = dir.filePath(file);
        if (!QFileInfo(path).isFile())
            throw StoreError(QStringLiteral("Ve složce zálohy %1 chybí soubor „%2“.")
                                 .arg(QDir::toNativeSeparators(dir.absolutePath()), file));
        SqliteDb db;
        db.open(path, true, false, file);
        Statement check(db, QStringLiteral("PRAGMA quick_check"));
        if (!check.step() || check.column(0).toString() != QLatin1String("ok"))
            throw StoreError(QStringLiteral("Soubor „%1“ zálohy %2 je poškozený.")
                                 .arg(file, QDir::toNativeSeparators(dir.absolutePath())),
                             StoreError::Kind::DamagedFile);
        Statement table(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        table.bind(1, def.name);
        if (!table.step())
            throw StoreError(QStringLiteral("Soubor „%1“ zálohy %2 neobsahuje tabulku „%3“.")
                                 .arg(file, QDir::toNativeSeparators(dir.absolutePath()), def.name));
        catalogue::checkTableFile(path);
    }
    if (!QFileInfo(languageFile(folder)).isFile())
        throw StoreError(QStringLiteral("Ve složce zálohy %1 chybí soubor „%2“.")
                             .arg(QDir::toNativeSeparators(dir.absolutePath()),
                                  QString::fromLatin1(catalogue::kLanguageFile)));
}

RestoreResult restoreCatalogue(const QString& catalogueFolder, const QString& backupFolder, const QString& root,
                               const QDateTime& now, const FreeSpace& freeSpace) {
    const QString folder = QFileInfo(catalogueFolder).absoluteFilePath();
    const QString source = QFileInfo(backupFolder).absoluteFilePath();
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        throw StoreError(QStringLiteral("Složka %1 je tento katalog, ne jeho záloha.")
                             .arg(QDir::toNativeSeparators(source)));
    checkBackupFolder(source);
    const QByteArray newLanguages = readWhole(languageFile(source));
    FolderLock lock(folder);
    if (!lock.tryLock())
        throw StoreError(QStringLiteral("Katalog ve složce %1 právě obnovuje ze zálohy jiný program.")
                             .arg(QDir::toNativeSeparators(folder)));
    finishPending(folder);
    RestoreResult result;
    try {
        removeNote(folder);
        result = writeRestore(folder, source, root, now, freeSpace, newLanguages);
    } catch (const StoreError& error) {
        // A commit that failed after its commit point still counts: the note tells.
        try {
            finishPending(folder);
        } catch (const StoreError&) {
            // The next start tries again.
        }
        throw StoreError(QStringLiteral("Katalog nebyl obnoven, zůstal jak byl: %1").arg(error.message()), error.kind());
    }
    try {
        text1250::writeWhole(languageFile(folder), newLanguages);
    } catch (const StoreError& error) {
        // The note stays: the next start of the program writes the file.
        throw StoreError(QStringLiteral("Tabulky katalogu jsou obnoveny, soubor „%1“ však zatím ne (dokončí se "
                                        "při příštím spuštění programu): %2")
                             .arg(QString::fromLatin1(catalogue::kLanguageFile), error.message()));
    }
    removeNote(folder);
    return result;
}

bool finishInterruptedRestore(const QString& catalogueFolder) {
    const QString folder = QFileInfo(catalogueFolder).absoluteFilePath();
    if (!QFileInfo::exists(QDir(folder).filePath(kNote)))
        return false;
    FolderLock lock(folder);
    return lock.tryLock() && finishPending(folder);
}

} // namespace store::backup
