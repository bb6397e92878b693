// SPDX-License-Identifier: GPL-2.0-or-later
// Room, names and rotation of a catalogue's backups.
#include "backup_root.h"

#include "folder_lock.h"
#include "store_error.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>

namespace store::backup {
namespace {

// Manages the folder where a catalogue's backups collect. The work runs in the order makeRoom,
// newPartialFolder, the caller's copying into that folder, then finish, which turns the hidden
// partial folder into a named backup and thins out the older ones. makeRoom's removals and the
// whole of finish run under a RootLock, while the long copying between them holds no lock. Only
// backups that automatic() accepts are ever given up for space.
constexpr qint64 kMiB = 1024 * 1024;
// Left free beyond a copy: as much again as the copy, at least this.
constexpr qint64 kLeastSpare = 16 * kMiB;
// Longer than any copy takes: an unfinished copy this old was left by a crash.
constexpr qint64 kAbandonedSeconds = 24 * 3600;
// Holders of the lock only rename and remove folders.
constexpr int kLockWaitMs = 30000;

// Rounds up, so a single byte already shows as 1 MB and only zero shows as 0.
QString megabytes(qint64 bytes) { return QString::number((bytes + kMiB - 1) / kMiB); }

// The constructor waits up to 30 seconds and throws if the lock is still taken, so code after the
// declaration can rely on holding it.
class RootLock {
public:
    explicit RootLock(const QString& root) : lock_(root) {
        if (!lock_.tryLock(kLockWaitMs))
            throw StoreError(QStringLiteral("Složku záloh %1 právě používá jiný program; zálohu zkuste znovu.")
                                 .arg(QDir::toNativeSeparators(root)));
    }

private:
    FolderLock lock_;
};

bool automatic(Kind kind) { return kind == Kind::Daily || isBeforeChange(kind); }

} // namespace

qint64 diskFreeSpace(const QString& folder) { return QStorageInfo(folder).bytesAvailable(); }

bool removeFolder(const QString& folder) { return QDir(folder).removeRecursively(); }

// The path is made absolute once, so a later change of the working directory cannot move the root.
// mkpath also succeeds when the folder already exists.
BackupRoot::BackupRoot(const QString& path, FreeSpace freeSpace)
    : path_(QDir(path).absolutePath()), freeSpace_(std::move(freeSpace)) {
    if (!QDir().mkpath(path_))
        throw StoreError(QStringLiteral("Složku záloh %1 nelze vytvořit.").arg(QDir::toNativeSeparators(path_)));
}

// Works in two passes: it first picks backups, oldest first, until their sizes cover the gap, and
// deletes only once the sum is known to suffice. A copy of 10 MiB needs 10 + 16 = 26 MiB, one of
// 40 MiB needs 80. With 20 MiB free and 26 needed, picking stops as soon as 6 MiB or more are
// gathered.
QStringList BackupRoot::makeRoom(qint64 bytes) {
    const qint64 needed = bytes + std::max(bytes, kLeastSpare);
    const qint64 free = freeSpace_(path_);
    if (free >= needed)
        return {};
    RootLock lock(path_);
    QList<Backup> oldestFirst = listBackups(path_);
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    QList<Backup> removable;
    qint64 freed = 0;
    for (const Backup& backup : oldestFirst) {
        if (free + freed >= needed)
            break;
        if (!automatic(backup.kind))
            continue;
        removable << backup;
        freed += folderBytes(backup.path);
    }
    if (free + freed < needed)
        throw StoreError(QStringLiteral("Na disku není místo pro zálohu katalogu do složky %1: je potřeba %2 MB, "
                                        "volných je %3 MB. Uvolněte místo na disku nebo v nastavení zvolte "
                                        "jinou složku záloh („%4“).")
                             .arg(QDir::toNativeSeparators(path_), megabytes(needed), megabytes(free),
                                  kBackupFolderValue));
    // Only folders that went completely are reported; one that could not be fully removed is left
    // out of the list.
    QStringList removed;
    for (const Backup& backup : removable)
        if (removeFolder(backup.path))
            removed << QFileInfo(backup.path).fileName();
    return removed;
}

QString BackupRoot::newPartialFolder() {
    QTemporaryDir partial(QDir(path_).filePath(QStringLiteral(".zaloha-XXXXXX")));
    if (!partial.isValid())
        throw StoreError(QStringLiteral("Ve složce záloh %1 nelze vytvořit složku pro zálohu.")
                             .arg(QDir::toNativeSeparators(path_)));
    // Without this the QTemporaryDir would delete the folder on return, before the caller could
    // fill it.
    partial.setAutoRemove(false);
    return partial.path();
}

std::optional<Backup> BackupRoot::finish(const QString& partial, Kind kind, const QDateTime& taken) {
    RootLock lock(path_);
    QDir root(path_);
    // Partial folders are spared for a day because another program may still be copying into one,
    // and that copying takes no lock. The caller's own folder is excluded whatever its age.
    const QDateTime abandoned = QDateTime::currentDateTime().addSecs(-kAbandonedSeconds);
    for (const QFileInfo& left : root.entryInfoList({QStringLiteral(".zaloha-*")}, QDir::Dirs | QDir::Hidden))
        if (left.absoluteFilePath() != QFileInfo(partial).absoluteFilePath() && left.lastModified() < abandoned)
            removeFolder(left.absoluteFilePath());

    // Checked under the lock, so of two programs finishing a daily backup at once the second sees
    // the first one's and drops its own.
    if (kind == Kind::Daily && hasDailyBackup(path_, taken.date())) {
        removeFolder(partial);
        return std::nullopt;
    }
    // The kind is written before the rename, so a folder never carries a backup name without it.
    // The free sequence number found next stays free until the rename because the lock is held.
    writeKindFile(partial, kind);
    int sequence = 1;
    while (root.exists(backupFolderName(taken, sequence)))
        ++sequence;
    const QString name = backupFolderName(taken, sequence);
    if (!root.rename(QFileInfo(partial).fileName(), name))
        throw StoreError(QStringLiteral("Zálohu nelze pojmenovat „%1“ ve složce %2.")
                             .arg(name, QDir::toNativeSeparators(path_)));

    // Each group has its own counter, and other kinds advance neither. With ten daily backups
    // kept, the eleventh one met in the list is the first removed, which relies on listBackups
    // giving the newest first.
    int daily = 0, beforeChange = 0;
    for (const Backup& backup : listBackups(path_)) {
        const bool surplus = backup.kind == Kind::Daily ? ++daily > kDailyKept
                           : isBeforeChange(backup.kind) && ++beforeChange > kBeforeChangeKept;
        if (surplus)
            removeFolder(backup.path);
    }
    // Seconds are cut off: a backup taken at 14:35:50 is returned as 14:35:00.
    const QDateTime minute(taken.date(), QTime(taken.time().hour(), taken.time().minute()));
    return Backup{root.absoluteFilePath(name), minute, sequence, kind};
}

} // namespace store::backup
