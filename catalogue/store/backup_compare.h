// SPDX-License-Identifier: GPL-2.0-or-later
// What a backup holds, and how the catalogue differs from it now: the figures
// of the restore list and the differences shown before a restore.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace store::backup {

struct CatalogueCounts {
    int films = 0;
    int lentCds = 0;   // films with a borrower
    int loans = 0;     // rows of the loan log
};

// Counts of the catalogue in `folder`; a missing or damaged file throws StoreError.
CatalogueCounts countCatalogue(const QString& folder);

struct FilmRef {
    QString cd;
    QString title;   // Czech title
};
struct FilmChange {
    FilmRef film;         // as the catalogue holds it now
    QStringList fields;   // captions of the fields that differ
};
struct LoanRef {
    QString cd;
    QString date;       // "5.3.2024"
    QString borrower;
};

// Changes of the catalogue since the backup was taken; a restore undoes them.
// Films are told apart by their record number (ID).
struct CatalogueDifferences {
    CatalogueCounts now;
    CatalogueCounts backup;
    QList<FilmRef> filmsAdded;
    QList<FilmRef> filmsRemoved;
    QList<FilmChange> filmsChanged;
    QList<LoanRef> loansAdded;     // log rows written since
    QList<LoanRef> loansRemoved;   // log rows of the backup the log lacks now
    bool listsChanged = false;     // genres, quality grades or lang.lst
    bool isEmpty() const;
};

// Compares the catalogue in `catalogueFolder` with the one in `backupFolder`,
// both read under one lock each. Lists are in order of CD number.
CatalogueDifferences compareWithBackup(const QString& catalogueFolder, const QString& backupFolder);

} // namespace store::backup
