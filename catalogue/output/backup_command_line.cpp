// SPDX-License-Identifier: GPL-2.0-or-later
// Backup and restore without a window, with the menu commands' texts.
#include "backup_command_line.h"

#include "backup_compare.h"
#include "backup_folders.h"
#include "backup_report.h"
#include "backup_restore.h"
#include "backup_snapshot.h"
#include "backup_write.h"
#include "store_error.h"

#include <QDateTime>
#include <QDir>
#include <QTextStream>

namespace {

// Runs a backup or a restore of the catalogue in the working directory and reports on the two
// streams it is given. Both commands call finishInterruptedRestore before they touch the
// catalogue, then do their work through the store::backup functions. A StoreError from any step
// skips the rest, prints its message on `err` and gives exit code 1.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Both commands may have old backups deleted for space; an empty list prints nothing.
void tellRemoved(const QStringList& removed, QTextStream& out) {
    if (!removed.isEmpty())
        out << "Kvůli nedostatku místa na disku byly smazány nejstarší automatické zálohy: " << removed.join(QStringLiteral(", "))
            << "\n";
}

} // namespace

int backupFromCommandLine(const QString& folder, QTextStream& out, QTextStream& err) {
    using namespace store::backup;
    try {
        finishInterruptedRestore(QStringLiteral("."));
        // Only an empty argument falls back to the catalogue's own backup folder; a given folder
        // is used as it is.
        const QString root = folder.isEmpty() ? backupRoot(QStringLiteral(".")) : folder;
        CatalogueSnapshot snapshot(QStringLiteral("."));
        const std::optional<WrittenBackup> written =
            writeBackup(snapshot, root, Kind::Manual, QDateTime::currentDateTime());
        tellRemoved(written->removedForSpace, out);
        out << "Záloha katalogu uložena do složky " << native(written->backup.path) << "\n";
        return 0;
    } catch (const store::StoreError& error) {
        err << "vidrola: " << error.message() << "\n";
        return 1;
    }
}

int restoreFromCommandLine(const QString& folder, bool dryRun, QTextStream& out, QTextStream& err) {
    using namespace store::backup;
    try {
        finishInterruptedRestore(QStringLiteral("."));
        // Comes before the first output, so a folder refused with a StoreError leaves no
        // half-printed list of differences.
        checkBackupFolder(folder);
        out << "Rozdíly proti záloze " << native(QDir(folder).absolutePath()) << ":\n"
            << differenceText(compareWithBackup(QStringLiteral("."), folder));
        // The differences are printed in both cases; a dry run returns before restoreCatalogue is
        // reached.
        if (dryRun) {
            out << "Zkouška nanečisto: nic nebylo změněno.\n";
            return 0;
        }
        // The backup root passed here is the catalogue's own, not the folder being restored from;
        // result.before tells where the previous state was put.
        const RestoreResult result = restoreCatalogue(QStringLiteral("."), folder, backupRoot(QStringLiteral(".")),
                                                      QDateTime::currentDateTime());
        tellRemoved(result.removedForSpace, out);
        out << "Katalog obnoven ze zálohy. Předchozí stav je zálohován ve složce " << native(result.before.path)
            << "\n";
        return 0;
    } catch (const store::StoreError& error) {
        err << "vidrola: " << error.message() << "\n";
        return 1;
    }
}
