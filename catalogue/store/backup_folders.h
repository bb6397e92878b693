// SPDX-License-Identifier: GPL-2.0-or-later
// Where a catalogue's backups live and how they are named: one catalogue folder
// of its own per backup, "zaloha-2027-01-04-0930", with a file telling its kind.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace store::backup {

enum class Kind { Manual, Daily, BeforeImport, BeforeMassLending, BeforeRestore };

// "ruční", "denní", "před importem", ...
QString kindCaption(Kind kind);
// Before-change copies are rotated together; manual ones are never removed.
bool isBeforeChange(Kind kind);

struct Backup {
    QString path;       // absolute path of the backup's folder
    QDateTime taken;    // local time, to the minute, from the folder's name
    int sequence = 1;   // 2, 3... for further backups within one minute
    Kind kind = Kind::Manual;
};

// The value under "\Software\Vidrola" that moves every catalogue's backups.
inline const QString kBackupFolderValue = QStringLiteral("Složka záloh");

// The folder of this catalogue's backups: "<base>/<catalogue>", where <base>
// is the settings' "Složka záloh" or $XDG_DATA_HOME/vidrola/zalohy, and
// <catalogue> the catalogue folder's name with a short hash of its full path
// (two catalogues of one name never share their backups).
QString backupRoot(const QString& catalogueFolder);

// "zaloha-2027-01-04-0930", "-2" and so on appended for sequence > 1.
QString backupFolderName(const QDateTime& taken, int sequence = 1);

// The backups in `root`, newest first; folders of other names are left out.
// A folder without its kind file (copied there by hand) counts as manual.
QList<Backup> listBackups(const QString& root);

// Whether `root` holds a daily backup taken on `day`.
bool hasDailyBackup(const QString& root, const QDate& day);

// The kind file inside a backup folder.
void writeKindFile(const QString& backupFolder, Kind kind);

// Bytes taken by the files of a folder (not its subfolders).
qint64 folderBytes(const QString& folder);

} // namespace store::backup
