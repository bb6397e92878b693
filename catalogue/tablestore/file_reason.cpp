// SPDX-License-Identifier: GPL-2.0-or-later
// Czech reasons for file errors, judged from the file and its folder.
#include "file_reason.h"

#include "store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

bool folderReadOnly(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    return folder.exists() && (!(folder.permissions() & QFileDevice::WriteOwner) || !folder.isWritable());
}

bool writeProtected(const QString& path) {
    return !(QFile::permissions(path) & QFileDevice::WriteOwner) || folderReadOnly(path);
}

StoreError writeProtectedError(const QString& table, const QString& path) {
    const QFileInfo file(path);
    if (folderReadOnly(path))
        return StoreError(QStringLiteral("Tabulku „%1“ nelze měnit: složka %2 se souborem „%3“ je jen pro čtení.")
                              .arg(table, QDir::toNativeSeparators(file.absolutePath()), file.fileName()));
    return StoreError(QStringLiteral("Tabulku „%1“ nelze měnit: soubor „%2“ je jen pro čtení.").arg(table, file.fileName()));
}

QString fileReason(const QString& path, QFileDevice::FileError error, bool writing) {
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (!QFileInfo::exists(file.absolutePath()))
        return QStringLiteral("složka %1 neexistuje").arg(folder);
    if (writing && file.exists() && (!(file.permissions() & QFileDevice::WriteOwner) || !file.isWritable()))
        return QStringLiteral("soubor je jen pro čtení");
    if (writing && folderReadOnly(path))
        return QStringLiteral("složka %1 je jen pro čtení").arg(folder);
    if (!writing && !file.exists())
        return QStringLiteral("soubor neexistuje");
    if (!writing && !file.isReadable())
        return QStringLiteral("soubor nelze číst (chybí oprávnění)");
    switch (error) {
    case QFileDevice::ResourceError: return QStringLiteral("na disku není místo nebo došly systémové prostředky");
    case QFileDevice::PermissionsError: return QStringLiteral("chybí oprávnění");
    case QFileDevice::ReadError: return QStringLiteral("chyba při čtení");
    case QFileDevice::WriteError: return QStringLiteral("chyba při zápisu (disk může být plný)");
    default: return writing ? QStringLiteral("soubor nelze vytvořit ani přepsat") : QStringLiteral("soubor nelze otevřít");
    }
}

} // namespace store
