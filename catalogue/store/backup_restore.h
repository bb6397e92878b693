// SPDX-License-Identifier: GPL-2.0-or-later
// Putting a backup back in place of a catalogue, so that a crash at any point
// leaves the old catalogue or the new one, never a mixture.
//
// The four table files and a note holding the new lang.lst are written in one
// SQLite transaction over attached files, whose main file is the note
// ("vidrola-obnova.db" in the catalogue folder): SQLite's super-journal
// commits them all or none. lang.lst, a plain file, is written after the
// commit from the note; finishInterruptedRestore completes that after a crash.
#pragma once

#include "backup_folders.h"
#include "backup_root.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace store::backup {

// Throws StoreError unless `folder` holds a whole catalogue this program can
// open: the four table files, undamaged, each with its table and every field
// of its kind, and lang.lst.
void checkBackupFolder(const QString& folder);

struct RestoreResult {
    Backup before;                // the backup of the catalogue as it was
    QStringList removedForSpace;  // older backups removed to make room for it
};

// Replaces the catalogue in `catalogueFolder` by the one in `backupFolder`,
// first backing up the present state into `root` (kind BeforeRestore) while
// the restore holds the files against other writers, so that no change of
// another program falls between the two.
// Other programs on the folder see the new tables as any change of theirs;
// their writes wait for the restore as for any writer. Refusals throw
// StoreError and change nothing.
RestoreResult restoreCatalogue(const QString& catalogueFolder, const QString& backupFolder, const QString& root,
                               const QDateTime& now, const FreeSpace& freeSpace = diskFreeSpace);

// Completes a restore killed after its commit (writes lang.lst), or removes
// what a restore killed before it left. Call before the catalogue is read. Returns false when there was nothing to do or
// another program's restore is still running.
bool finishInterruptedRestore(const QString& catalogueFolder);

} // namespace store::backup
