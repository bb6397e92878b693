// SPDX-License-Identifier: GPL-2.0-or-later
// The folder of one catalogue's backups, shared by every program that backs
// the catalogue up: room on the disk, unfinished copies, naming and rotation,
// each done under a lock on the folder so that two programs never clash.
#pragma once

#include "backup_folders.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace store::backup {

// Free bytes on the disk that holds `folder`.
using FreeSpace = std::function<qint64(const QString& folder)>;
qint64 diskFreeSpace(const QString& folder);

// Automatic backups kept: the newest of each group.
inline constexpr int kDailyKept = 10;
inline constexpr int kBeforeChangeKept = 5;

class BackupRoot {
public:
    // Makes the folder when needed; a failure throws StoreError naming it.
    explicit BackupRoot(const QString& path, FreeSpace freeSpace = diskFreeSpace);

    const QString& path() const { return path_; }

    // Makes sure `bytes` more fit on the disk with room to spare for the
    // catalogue itself: when they do not, removes the oldest automatic backups
    // (daily and before-change alike; manual ones never) as far as needed and
    // returns their folder names. When even removing all of them would not be
    // enough, removes nothing and throws StoreError saying how much is missing.
    QStringList makeRoom(qint64 bytes);

    // A new empty folder in the root for a copy in progress (hidden, named
    // apart from finished backups; removed by a later finish when a crash
    // left it).
    QString newPartialFolder();

    // Gives the finished copy in `partial` its backup name (taken at `taken`,
    // the first free sequence number), writes its kind and rotates the
    // automatic backups. A daily backup when one of that day exists already
    // (another program was first) is dropped: returns nothing.
    std::optional<Backup> finish(const QString& partial, Kind kind, const QDateTime& taken);

private:
    QString path_;
    FreeSpace freeSpace_;
};

// Removes a folder with everything in it; false when something stayed.
bool removeFolder(const QString& folder);

} // namespace store::backup
