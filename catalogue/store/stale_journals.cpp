// SPDX-License-Identifier: GPL-2.0-or-later
// Finding and removing orphaned master journals beside the table files.
#include "stale_journals.h"

#include "catalogue_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store::catalogue {
namespace {

// A master journal is written and deleted within one commit.
constexpr qint64 kCommitSeconds = 10;

} // namespace

int removeStaleJournals(const QString& folder) {
    const QDir dir(folder);
    QStringList journals, masters;
    for (const TableDef& def : tableDefs()) {
        const QString file = def.name + QStringLiteral(".db");
        journals << file + QStringLiteral("-journal");
        masters << file + QStringLiteral("-mj*");
    }
    for (const QString& journal : journals)
        if (QFileInfo::exists(dir.filePath(journal)))
            return 0;
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-kCommitSeconds);
    int removed = 0;
    for (const QFileInfo& master : dir.entryInfoList(masters, QDir::Files | QDir::Hidden))
        if (master.lastModified().toUTC() < settled && QFile::remove(master.absoluteFilePath()))
            ++removed;
    return removed;
}

} // namespace store::catalogue
