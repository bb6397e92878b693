// SPDX-License-Identifier: GPL-2.0-or-later
// Backup folder names, kinds and the folder that holds a catalogue's backups.
#include "backup_folders.h"

#include "registry_file.h"
#include "store_error.h"
#include "text1250.h"
#include "window_settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace store::backup {
namespace {

// Names backup folders, finds them again and records why each was made. backupRoot gives each
// catalogue path a folder of its own; backupFolderName writes the time and sequence into a name
// that listBackups parses back, so the two must change together. The kind goes into this small
// file through writeKindFile and returns through readKind, both using the words of kKinds.
const QString kKindFile = QStringLiteral("zaloha.txt");

struct KindName { Kind kind; const char* word; const char* caption; };
// The words are stored in existing backups: after changing one, older backups of that kind would
// read as manual. Captions are only shown and may change freely.
constexpr KindName kKinds[] = {
    {Kind::Manual, "rucni", "ruční"},
    {Kind::Daily, "denni", "denní"},
    {Kind::BeforeImport, "pred-importem", "před importem"},
    {Kind::BeforeMassLending, "pred-hromadnym-pujcovanim", "před hromadným půjčováním"},
    {Kind::BeforeRestore, "pred-obnovou", "před obnovou"},
};

// A missing, unreadable or unknown word gives Manual, the kind that rotation never removes.
// Trimming takes off the line end that writeKindFile adds.
Kind readKind(const QString& backupFolder) {
    QFile file(QDir(backupFolder).filePath(kKindFile));
    if (!file.open(QIODevice::ReadOnly))
        return Kind::Manual;
    const QByteArray word = file.readLine().trimmed();
    for (const KindName& k : kKinds)
        if (word == k.word)
            return k.kind;
    return Kind::Manual;
}

// An empty result means the default place: no key, a value that isn't a string, a blank one or a
// damaged file.
QString settingsBase() {
    try {
        RegistryFile registry;
        if (!registry.openKey(settings::kKeyPath, false)
            || registry.valueType(kBackupFolderValue) != RegistryFile::ValueType::String)
            return {};
        return registry.readString(kBackupFolderValue).trimmed();
    } catch (const StoreError&) {
        // A damaged settings file: the window reports it; backups go to the default place.
        return {};
    }
}

} // namespace

QString kindCaption(Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

bool isBeforeChange(Kind kind) {
    return kind == Kind::BeforeImport || kind == Kind::BeforeMassLending || kind == Kind::BeforeRestore;
}

QString backupRoot(const QString& catalogueFolder) {
    QString base = settingsBase();
    if (base.isEmpty())
        base = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                   .filePath(QStringLiteral("vidrola/zalohy"));
    const QFileInfo catalogue(catalogueFolder);
    // The canonical path resolves symbolic links, so a catalogue opened through a link keeps the
    // same backups. It is empty for a folder that doesn't exist, hence the absolute path instead.
    const QString full = catalogue.canonicalFilePath().isEmpty() ? catalogue.absoluteFilePath()
                                                                : catalogue.canonicalFilePath();
    QString name = QFileInfo(full).fileName();
    // The root of a file system has no name of its own.
    if (name.isEmpty())
        name = QStringLiteral("katalog");
    // Eight hex digits of the hash tell /a/filmy from /b/filmy. A catalogue moved elsewhere gets
    // another root, and its earlier backups stay under the old one.
    const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return QDir(base).absoluteFilePath(name + QLatin1Char('-') + QString::fromLatin1(hash));
}

QString backupFolderName(const QDateTime& taken, int sequence) {
    QString name = QStringLiteral("zaloha-") + taken.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    if (sequence > 1)
        name += QLatin1Char('-') + QString::number(sequence);
    return name;
}

QList<Backup> listBackups(const QString& root) {
    static const QRegularExpression pattern(QStringLiteral("^zaloha-(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-(\\d+))?$"));
    QList<Backup> backups;
    for (const QFileInfo& entry : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = pattern.match(entry.fileName());
        if (!m.hasMatch())
            continue;
        // The pattern checks digits only; a month 13 passes it and is turned away here.
        const QDateTime taken = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd-HHmm"));
        if (!taken.isValid())
            continue;
        // No suffix stands for the first backup of its minute, the reverse of backupFolderName.
        const int sequence = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
        backups.append({entry.absoluteFilePath(), taken, sequence, readKind(entry.absoluteFilePath())});
    }
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return a.taken != b.taken ? a.taken > b.taken : a.sequence > b.sequence;
    });
    return backups;
}

bool hasDailyBackup(const QString& root, const QDate& day) {
    // The day comes from the folder's name and not from file times, so copying a backup doesn't
    // change it.
    const QList<Backup> backups = listBackups(root);
    return std::any_of(backups.begin(), backups.end(),
                       [&day](const Backup& b) { return b.kind == Kind::Daily && b.taken.date() == day; });
}

void writeKindFile(const QString& backupFolder, Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            text1250::writeWhole(QDir(backupFolder).filePath(kKindFile), QByteArray(k.word) + "\r\n");
}

qint64 folderBytes(const QString& folder) {
    qint64 bytes = 0;
    // Hidden files are counted too; a folder that doesn't exist lists nothing and gives 0.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        bytes += file.size();
    return bytes;
}

} // namespace store::backup
