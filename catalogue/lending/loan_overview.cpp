// Loans now and the loan log, read through queries in the local query language.
#include "loan_overview.h"

#include "czech_order.h"
#include "field_text.h"
#include "film_export.h"
#include "query.h"
#include "store_error.h"
#include "text1250.h"

#include <QHash>
#include <algorithm>

int daysOut(const QDate& lent, const QDate& today) { return lent.isValid() ? int(lent.daysTo(today)) : 0; }

void LoanOverview::load(const QDate& today)
{
    lent_.clear();
    borrowers_.clear();
    log_.clear();
    titles_.clear();

    store::Query films;
    films.setSql(R"(select CisloCD, TitulCZ, Pujcenokomu, Pujcenokdy from vidrolfm where Pujcenokomu<>"" order by Pujcenokdy)");
    films.open();
    QHash<QString, Borrower> byName;
    films.forEachRecord([&](const QList<QVariant>& v) {
        const qint64 cd = v[0].toLongLong();
        titles_.insert(cd, v[1].toString());
        const QString borrower = v[2].toString();
        const QDate date = v[3].toDate();
        lent_.push_back({cd, v[1].toString(), borrower, date, daysOut(date, today)});
        Borrower& b = byName[borrower];
        b.name = borrower;
        ++b.cdsNow;
    });

    store::Query log;
    log.setSql(R"(select CisloCD, DatumPujceni, Pujcenokomu from pujcovna order by DatumPujceni desc)");
    log.open();
    log.forEachRecord([&](const QList<QVariant>& v) {
        const QString borrower = v[2].toString();
        if (borrower.isEmpty())
            return;
        log_.push_back({v[0].toLongLong(), v[1].toDate(), borrower});
        Borrower& b = byName[borrower];
        b.name = borrower;
        ++b.loans;
    });

    borrowers_ = byName.values();
    std::sort(borrowers_.begin(), borrowers_.end(), [](const Borrower& a, const Borrower& b) {
        if (a.cdsNow != b.cdsNow)
            return a.cdsNow > b.cdsNow;
        return store::czechSortKey(a.name) < store::czechSortKey(b.name);
    });
}

QList<LoggedLoan> LoanOverview::loansOf(const QString& borrower) const
{
    QList<LoggedLoan> loans;
    for (const LogRow& row : log_) {
        if (row.borrower != borrower)
            continue;
        const bool out = std::any_of(lent_.begin(), lent_.end(), [&](const LentCd& c) {
            return c.cd == row.cd && c.borrower == borrower && c.lent == row.date;
        });
        loans.push_back({row.cd, titleOf(row.cd), row.date, out});
    }
    return loans;
}

QString LoanOverview::titleOf(qint64 cd) const
{
    if (const auto it = titles_.constFind(cd); it != titles_.constEnd())
        return *it;
    store::Query film;
    film.setSql(R"(select TitulCZ from vidrolfm where CisloCD=:cd)");
    film.setParam("cd", cd);
    film.open();
    const QString title = film.isEmpty() ? QString() : film.field("TitulCZ").asString();
    titles_.insert(cd, title);
    return title;
}

QByteArray loanOverviewCsv(const QList<LentCd>& lent)
{
    QByteArray bytes;
    const auto line = [&](const QString& text) {
        bytes += store::text1250::encodeReplacing(text);
        bytes += "\r\n";
    };
    line("Číslo CD;Český název filmu;Zapůjčeno komu;Datum zapůjčení;Dní;");
    line(";;;;");
    for (const LentCd& c : lent)
        line(QString::number(c.cd) + ';' + csvValue(c.title) + ';' + csvValue(c.borrower) + ';'
             + store::fieldtext::display(store::FieldKind::Date, c.lent) + ';' + QString::number(c.daysOut) + ';');
    return bytes;
}
