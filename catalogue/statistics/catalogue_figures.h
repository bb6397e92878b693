// SPDX-License-Identifier: GPL-2.0-or-later
// The figures behind the statistics window, counted from the film table, the
// genre table and the loan log.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace store {
class Table;
}

struct FigureRow {
    QString label;
    int count = 0;
    quint32 colour = 0;  // 0x00BBGGRR; genres only
};

struct CatalogueFigures {
    int films = 0;
    QList<FigureRow> genres;        // most films first; a genre missing from the genre list is black
    QList<FigureRow> decades;       // "1990–1999", oldest first
    int withoutYear = 0;            // no four-digit number in Roknatoceni
    QList<FigureRow> languages;     // most films first
    int subtitles = 0, dubbing = 0, stereo = 0, dolby = 0;
    qint64 runningSeconds = 0;      // sum of Delka
    QList<FigureRow> loansByMonth;  // the 24 months up to today's, oldest first, labelled "M/yyyy"
    QList<FigureRow> borrowers;     // the ten most frequent, most loans first
};

// `films` the film table, `genres` the genre table, `loans` the loan log:
// what their files hold (a pending edit is not counted). Errors: StoreError.
CatalogueFigures countFigures(store::Table& films, store::Table& genres, store::Table& loans, const QDate& today);

// "1234 h 05 min".
QString runningTimeText(qint64 seconds);
