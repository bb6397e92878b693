// SPDX-License-Identifier: GPL-2.0-or-later
// The loan overview's data: every CD lent now, oldest loan first, with its days
// out; the borrowers with the number of CDs each has; a borrower's loan log.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>

class QIODevice;
namespace store {
class DataSet;
}

struct LentCd {
    qint64 cd = 0;
    QString title;     // TitulCZ
    QString borrower;
    QDate lent;        // invalid when the film holds no date
    int daysOut = 0;   // 0 without a date
};

struct Borrower {
    QString name;
    int cdsNow = 0;    // CDs lent to them now
    int loans = 0;     // rows of the loan log
};

struct LoggedLoan {
    qint64 cd = 0;
    QString title;     // the film's Czech title, empty when the film is gone
    QDate date;
    bool stillOut = false;  // the CD is lent to this borrower now
};

// Whole days from `lent` to `today`; 0 for an invalid date.
int daysOut(const QDate& lent, const QDate& today);

class LoanOverview {
public:
    // Reads the films lent now and the loan log through queries of their own
    // on the files in `directory` (empty: the working directory); a store
    // error throws StoreError. Once `stop` is set it returns early, the lists
    // left incomplete.
    void load(const QDate& today, const QString& directory = {}, const std::atomic_bool* stop = nullptr);

    const QList<LentCd>& lent() const { return lent_; }
    // Every borrower of the log or of a lent CD: most CDs out first, then by name.
    const QList<Borrower>& borrowers() const { return borrowers_; }
    // The borrower's loans from the log, newest first.
    QList<LoggedLoan> loansOf(const QString& borrower) const;

private:
    struct LogRow {
        qint64 cd;
        QDate date;
        int borrower;  // index into names_
    };
    QList<LentCd> lent_;
    QList<Borrower> borrowers_;
    QStringList names_;  // of the borrowers in the order first met
    QList<LogRow> log_;
    struct TitleSpan {
        int from = -1;  // in titleText_; -1 while no film of the CD was met
        int length = 0;
    };
    // The titles of the log's CDs not lent now, one after another; empty when the film is gone.
    QString titleText_;
    QHash<qint64, TitleSpan> titles_;
    QMultiHash<qint64, int> lentByCd_;  // CD -> index into lent_
};

// The CSV of the films lent now: a title line, a line of separators and one
// line per CD, each field followed by ";", Windows-1250 ("?" for a character
// it lacks), CR LF, as the film export writes.
QByteArray loanOverviewCsv(const QList<LentCd>& lent);
