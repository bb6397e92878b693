// SPDX-License-Identifier: GPL-2.0-or-later
// Definitions of the four catalogue tables, their creation with the shipped
// starting data, and the language list file.
#include "catalogue_files.h"

#include "sqlite_db.h"
#include "store_error.h"
#include "text1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace store::catalogue {
namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

QString fileOf(const QString& folder, const QString& table) {
    return QDir(folder).filePath(table + QStringLiteral(".db"));
}

void fillStartingRows(SqliteDb& db, const QString& table) {
    if (table == QLatin1String("zanr")) {
        Statement insert(db, QStringLiteral("INSERT INTO zanr (Zanr, Barva) VALUES (?1, ?2)"));
        for (const GenreRow& g : startingGenres()) {
            insert.reset();
            insert.bind(1, g.name);
            insert.bind(2, g.colour);
            insert.step();
        }
    } else if (table == QLatin1String("quality")) {
        Statement insert(db, QStringLiteral("INSERT INTO quality (IDkvalita, Popis) VALUES (?1, ?2)"));
        for (const QualityRow& q : startingQualities()) {
            insert.reset();
            insert.bind(1, q.grade);
            insert.bind(2, q.description);
            insert.step();
        }
    }
}

void createFile(const QString& folder, const TableDef& table) {
    createTableFile(fileOf(folder, table.name), table,
                    [&table](SqliteDb& db) { fillStartingRows(db, table.name); });
}

} // namespace

const QList<TableDef>& tableDefs() {
    using K = FieldKind;
    static const QList<TableDef> defs = {
        {QStringLiteral("vidrolfm"),
         {{QStringLiteral("ID"), K::AutoInc},          {QStringLiteral("CisloCD"), K::Integer},
          {QStringLiteral("TitulCZ"), K::Text},        {QStringLiteral("TitulEN"), K::Text},
          {QStringLiteral("Delka"), K::Time},          {QStringLiteral("Zanr"), K::Text},
          {QStringLiteral("Jazykfilmu"), K::Text},     {QStringLiteral("Roknatoceni"), K::Text},
          {QStringLiteral("Produkce"), K::Text},       {QStringLiteral("Kvalitafilmu"), K::Integer},
          {QStringLiteral("PocetCD"), K::Integer},     {QStringLiteral("TitulkyCZ"), K::Logical},
          {QStringLiteral("DubbingCZ"), K::Logical},   {QStringLiteral("Stereo"), K::Logical},
          {QStringLiteral("Dolby"), K::Logical},       {QStringLiteral("Stav"), K::Text},
          {QStringLiteral("Pozn"), K::Text},           {QStringLiteral("Pujcenokomu"), K::Text},
          {QStringLiteral("Pujcenokdy"), K::Date}},
         {{QString::fromLatin1(kIndexCD), {QStringLiteral("CisloCD")}, false},
          {QString::fromLatin1(kIndexTitle), {QStringLiteral("TitulCZ")}, false}}},
        {QStringLiteral("pujcovna"),
         {{QStringLiteral("CisloCD"), K::Integer},
          {QStringLiteral("DatumPujceni"), K::Date},
          {QStringLiteral("Pujcenokomu"), K::Text}},
         {{QString::fromLatin1(kIndexCD), {QStringLiteral("CisloCD")}, false}}},
        {QStringLiteral("quality"),
         {{QStringLiteral("IDkvalita"), K::Integer}, {QStringLiteral("Popis"), K::Text}},
         {{QString::fromLatin1(kIndexQuality), {QStringLiteral("IDkvalita")}, true}}},
        {QStringLiteral("zanr"),
         {{QStringLiteral("Zanr"), K::Text}, {QStringLiteral("Barva"), K::Integer}},
         {{QString::fromLatin1(kIndexGenre), {QStringLiteral("Zanr")}, true}}},
    };
    return defs;
}

// Dark enough to read at 4.5 : 1 or better on both film list columns and on
// the selected row.
const QList<GenreRow>& startingGenres() {
    static const QList<GenreRow> genres = {
        {QStringLiteral("Akční"), rgb(0x62, 0x00, 0x00)},
        {QStringLiteral("Animovaný"), rgb(0x00, 0x35, 0x00)},
        {QStringLiteral("Dobrodružný"), rgb(0x52, 0x1B, 0x00)},
        {QStringLiteral("Dokumentární"), rgb(0x2A, 0x2A, 0x2A)},
        {QStringLiteral("Drama"), rgb(0x00, 0x00, 0x00)},
        {QStringLiteral("Fantasy"), rgb(0x55, 0x00, 0x55)},
        {QStringLiteral("Historický"), rgb(0x46, 0x23, 0x12)},
        {QStringLiteral("Horor"), rgb(0x60, 0x00, 0x20)},
        {QStringLiteral("Komedie"), rgb(0x00, 0x32, 0x32)},
        {QStringLiteral("Krimi"), rgb(0x16, 0x2B, 0x57)},
        {QStringLiteral("Muzikál"), rgb(0x2F, 0x00, 0x8E)},
        {QStringLiteral("Pohádka"), rgb(0x35, 0x2C, 0x00)},
        {QStringLiteral("Rodinný"), rgb(0x00, 0x34, 0x1A)},
        {QStringLiteral("Romantický"), rgb(0x5B, 0x00, 0x3D)},
        {QStringLiteral("Sci-fi"), rgb(0x00, 0x00, 0xA1)},
        {QStringLiteral("Thriller"), rgb(0x55, 0x15, 0x15)},
        {QStringLiteral("Válečný"), rgb(0x1F, 0x32, 0x0C)},
        {QStringLiteral("Western"), rgb(0x41, 0x26, 0x00)},
        {QStringLiteral("Životopisný"), rgb(0x00, 0x30, 0x48)},
    };
    return genres;
}

const QList<QualityRow>& startingQualities() {
    static const QList<QualityRow> grades = {
        {1, QStringLiteral("Výborná - kvalita originálního DVD")},
        {2, QStringLiteral("Velmi dobrá")},
        {3, QStringLiteral("Dobrá")},
        {4, QStringLiteral("Dostatečná - šum, rozmazaný obraz")},
        {5, QStringLiteral("Špatná - záznam kamerou v kině")},
    };
    return grades;
}

const QStringList& startingLanguages() {
    static const QStringList languages = {
        QStringLiteral("Čeština"),      QStringLiteral("Angličtina"), QStringLiteral("Němčina"),
        QStringLiteral("Francouzština"), QStringLiteral("Italština"), QStringLiteral("Španělština"),
        QStringLiteral("Ruština"),      QStringLiteral("Polština"),   QStringLiteral("Slovenština"),
        QStringLiteral("Maďarština"),   QStringLiteral("Švédština"),  QStringLiteral("Japonština"),
    };
    return languages;
}

void createCatalogue(const QString& folder) {
    const QDir dir(folder);
    QStringList files{QString::fromLatin1(kLanguageFile)};
    for (const TableDef& def : tableDefs())
        files << def.name + QStringLiteral(".db");
    for (const QString& file : files)
        if (QFileInfo::exists(dir.filePath(file)))
            throw StoreError(QStringLiteral("Ve složce %1 už je soubor „%2“; katalog nebyl vytvořen a nic nebylo přepsáno.")
                                 .arg(QDir::toNativeSeparators(dir.absolutePath()), file));
    if (!QDir().mkpath(dir.absolutePath()))
        throw StoreError(QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(dir.absolutePath())));
    QStringList created;
    try {
        for (const TableDef& def : tableDefs()) {
            createFile(folder, def);
            created << fileOf(folder, def.name);
        }
        writeLanguageList(dir.filePath(QString::fromLatin1(kLanguageFile)), startingLanguages());
    } catch (const StoreError&) {
        for (const QString& path : created)
            QFile::remove(path);
        throw;
    }
}

QStringList readLanguageList(const QString& path) { return text1250::readLines(path, kLargestLanguageList); }

void writeLanguageList(const QString& path, const QStringList& languages) {
    text1250::writeLines(path, languages);
}

namespace {

// An flock() on the folder: the one lock every saver of the list takes.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

} // namespace

void saveLanguageList(const QString& path, const QStringList& opened, const QStringList& edited) {
    const FolderLock lock(QFileInfo(path).absolutePath());
    // A list that is gone is written as the user left it.
    const QStringList now = QFileInfo::exists(path) ? readLanguageList(path) : opened;
    QStringList merged;
    for (const QString& language : edited)
        if (!opened.contains(language) || now.contains(language))
            merged << language;
    for (const QString& language : now)
        if (!opened.contains(language) && !edited.contains(language))
            merged << language;
    writeLanguageList(path, merged);
}

} // namespace store::catalogue
