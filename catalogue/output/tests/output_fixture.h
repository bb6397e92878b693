// SPDX-License-Identifier: GPL-2.0-or-later
// A small catalogue in a private working directory for the output tests, with
// every exported field settable, and the windows started on it.
#pragma once

#include "window_fixture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <optional>

// Fields left out of an initializer are empty.
struct Film {
    int cd;
    QString titleCz;
    QString titleEn{};
    QString genre{};
    QTime length{};        // invalid: empty
    int cds = 0;           // 0: empty
    QString language{};
    QString production{};
    int year = 0;          // 0: empty
    int quality = 0;       // 0: empty
    std::optional<bool> subtitles{}, dubbing{}, stereo{}, dolby{}; // none: empty
    QString borrower{};    // empty: at home
    QDate lentOn{};
    QString notes{};
};

class OutputFixture : public WindowFixture {
protected:
    // A new catalogue with its starting genres and the films.
    void writeCatalogue(const QList<Film>& films);
    QString path(const QString& name) const { return folder_.filePath(name); }
    static QByteArray readFile(const QString& path);
    // Runs the program with `arguments` in the catalogue folder; returns its exit code.
    int runProgram(const QStringList& arguments, QByteArray* standardError = nullptr);
    // Runs raw SQL on a table file of the catalogue, as another program would.
    void rawSql(const QString& file, const QString& sql);
};
