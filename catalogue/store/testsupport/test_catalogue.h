// SPDX-License-Identifier: GPL-2.0-or-later
// Small catalogues for the tests of the layers above the store: written through
// the store into the working directory, and read back through cursors of their own.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct FilmRow {
    int cd;
    QString titleCz;
    QString titleEn;
    QString genre;
    QString borrower;    // empty: at home
    bool subtitles = false;
    bool dubbing = false;
    bool stereo = false;
    bool dolby = false;
};

// A new catalogue in the working directory: the starting data, a genre "Rudý"
// of colour 255, the films, and for each lent film its loan of 5.3.2024 in the
// log.
void writeCatalogue(const QList<FilmRow>& films);
// The three films most tests use: 1 at home in "Rudý", 2 lent to "Jan Novák"
// since 5.3.2024, 7 at home.
void writeStandardCatalogue();

struct LoanRow {
    int cd;
    QDate date;
    QString borrower;
    bool operator==(const LoanRow&) const = default;
};

// One film as the file holds it (all fields as text); empty without such a film.
using StoredFilm = QStringList;
StoredFilm storedFilm(int cd);
QString storedField(int cd, const QString& field);
// Log rows in the order they were written.
QList<LoanRow> storedLoans();
QList<LoanRow> storedLoansOf(int cd);
