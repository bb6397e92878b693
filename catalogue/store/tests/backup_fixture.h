// SPDX-License-Identifier: GPL-2.0-or-later
// Fixture of the backup and restore tests: a small catalogue in a private
// folder, a folder for its backups, and the whole content of a catalogue as
// text for comparing two of them.
#pragma once

#include "backup_folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override;

    QString catalogue() const { return dir.filePath(QStringLiteral("katalog")); }
    QString root() const { return dir.filePath(QStringLiteral("zalohy")); }
    static QDateTime at(int day, int hour = 9, int minute = 30);

    // Raw SQL on a table file of `folder` ("vidrolfm.db").
    static void sql(const QString& folder, const QString& file, const QString& statements);
    // Films (CD number, Czech title) appended to the catalogue in `folder`.
    static void addFilms(const QString& folder, int from, int count);

    // Every object, row, record number and ID counter of the four table files
    // (each of which must pass SQLite's integrity check) and lang.lst's bytes.
    static std::string dump(const QString& folder);
    // The names of the backups in `root`, oldest first, one per line.
    static std::string backupNames(const QString& root);
    // Everything in a folder (hidden entries too), one name per line.
    static std::string entries(const QString& folder);

    QTemporaryDir dir;
};
