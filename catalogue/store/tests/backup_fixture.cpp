// SPDX-License-Identifier: GPL-2.0-or-later
// Catalogue, backup folder and content dumps of the backup tests.
#include "backup_fixture.h"

#include "catalogue_files.h"
#include "raw_column.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

// Builds the catalogue the backup tests work on and turns folders into text they can compare.
// SetUp has to create the table files first, because sql() opens existing files only; it then adds
// films 1 to 12, lends CD 3 and writes two log rows, the one for CD 5 without a matching entry in
// the film table. Each sql() call uses a connection of its own and closes it, so no lock outlasts
// the call.
void BackupFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    store::catalogue::createCatalogue(catalogue());
    addFilms(catalogue(), 1, 12);
    sql(catalogue(), "vidrolfm.db", "UPDATE vidrolfm SET Pujcenokomu = 'Jana', Pujcenokdy = '2026-12-01' WHERE CisloCD = 3");
    sql(catalogue(), "pujcovna.db", "INSERT INTO pujcovna VALUES (3, '2026-12-01', 'Jana'), (5, '2026-11-02', 'Petr')");
}

QDateTime BackupFixture::at(int day, int hour, int minute) {
    // Day 1 is 1 January 2027, so at(4) is 2027-01-04 09:30 and at(32) would be 1 February.
    return QDateTime(QDate(2027, 1, 1).addDays(day - 1), QTime(hour, minute));
}

void BackupFixture::sql(const QString& folder, const QString& file, const QString& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QDir(folder).filePath(file).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

void BackupFixture::addFilms(const QString& folder, int from, int count) {
    QString values;
    // Builds one INSERT with a row per film, so thousands of films cost a single transaction. The
    // count must be at least 1, as VALUES without a row is a syntax error.
    for (int cd = from; cd < from + count; ++cd)
        values += QStringLiteral("%1(%2, 'Film %2', 'Komedie', 'Obecná škola %2', 0, 1)")
                      .arg(values.isEmpty() ? "" : ", ")
                      .arg(cd);
    sql(folder, "vidrolfm.db", "INSERT INTO vidrolfm (CisloCD, TitulCZ, Zanr, Pozn, Stereo, PocetCD) VALUES " + values);
}

std::string BackupFixture::dump(const QString& folder) {
    QString text;
    for (const store::TableDef& def : store::catalogue::tableDefs()) {
        const QString path = QDir(folder).filePath(def.name + ".db");
        text += "== " + def.name + "\n";
        EXPECT_EQ(readRawColumn(path, "PRAGMA integrity_check"), QStringList{"ok"}) << path.toStdString();
        text += readRawColumn(path, "SELECT type || ' ' || name || ' ' || sql FROM sqlite_master ORDER BY name").join("\n");
        // Each column becomes one line in rowid order. quote() keeps apart what plain text would
        // merge: NULL from '' and the number 1 from the text '1'.
        for (const QString& column : readRawColumn(path, QString("SELECT name FROM pragma_table_info('%1')").arg(def.name)))
            text += "\n" + column + ": "
                  + readRawColumn(path, QString("SELECT quote(\"%1\") FROM \"%2\" ORDER BY rowid").arg(column, def.name))
                        .join(",");
        text += "\nrowid: " + readRawColumn(path, QString("SELECT rowid FROM \"%1\" ORDER BY rowid").arg(def.name)).join(",");
        // SQLite creates sqlite_sequence only once a table with AUTOINCREMENT exists; selecting
        // from it before that would be an error.
        if (!readRawColumn(path, "SELECT name FROM sqlite_master WHERE name = 'sqlite_sequence'").isEmpty())
            text += "\nsequence: " + readRawColumn(path, "SELECT name || '=' || seq FROM sqlite_sequence").join(",");
        text += "\n";
    }
    QFile languages(QDir(folder).filePath("lang.lst"));
    EXPECT_TRUE(languages.open(QIODevice::ReadOnly));
    return (text + "lang.lst: " + QString::fromLatin1(languages.readAll().toHex())).toStdString();
}

std::string BackupFixture::backupNames(const QString& root) {
    QStringList names;
    // Prepending turns the newest-first order of listBackups into oldest first.
    for (const store::backup::Backup& backup : store::backup::listBackups(root))
        names.prepend(QFileInfo(backup.path).fileName());
    return names.join("\n").toStdString();
}

std::string BackupFixture::entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name).join("\n").toStdString();
}
