// SPDX-License-Identifier: GPL-2.0-or-later
// Writing one backup of a catalogue into its backup folder.
#pragma once

#include "backup_folders.h"
#include "backup_root.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace store::backup {

class CatalogueSnapshot;

struct WrittenBackup {
    Backup backup;
    QStringList removedForSpace;  // folder names of older backups removed to make room
};

// Copies the snapshot into a new backup folder in `root` named after `now`
// (made there in a hidden folder and renamed when complete, so a failed or
// killed copy never passes for a backup), then rotates the automatic backups.
// A daily backup of a day that has one already is not written: returns
// nothing. Failures throw StoreError naming the backup folder; nothing is left.
std::optional<WrittenBackup> writeBackup(CatalogueSnapshot& snapshot, const QString& root, Kind kind,
                                         const QDateTime& now, const FreeSpace& freeSpace = diskFreeSpace);

} // namespace store::backup
