// SPDX-License-Identifier: GPL-2.0-or-later
// A snapshot copied into a backup folder of its own.
#include "backup_write.h"

#include "backup_snapshot.h"
#include "store_error.h"

#include <QDir>

namespace store::backup {

// Does the cheap check first: a daily backup that is skipped returns before makeRoom, so it costs
// no older backup. Room is then made from the snapshot's size, before the partial folder exists.
std::optional<WrittenBackup> writeBackup(CatalogueSnapshot& snapshot, const QString& root, Kind kind,
                                         const QDateTime& now, const FreeSpace& freeSpace) {
    BackupRoot folder(root, freeSpace);
    if (kind == Kind::Daily && hasDailyBackup(folder.path(), now.date()))
        return std::nullopt;
    WrittenBackup written;
    written.removedForSpace = folder.makeRoom(snapshot.bytes());
    const QString partial = folder.newPartialFolder();
    try {
        snapshot.copyTo(partial);
    } catch (const StoreError& error) {
        // The half-filled folder goes first; then the error is thrown anew with the backup
        // folder's path in front and the original reason kept behind it.
        removeFolder(partial);
        throw StoreError(QStringLiteral("Zálohu katalogu nelze uložit do složky %1: %2")
                             .arg(QDir::toNativeSeparators(folder.path()), error.message()));
    }
    const std::optional<Backup> backup = folder.finish(partial, kind, now);
    if (!backup)
        return std::nullopt;
    written.backup = *backup;
    return written;
}

} // namespace store::backup
