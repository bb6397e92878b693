// SPDX-License-Identifier: GPL-2.0-or-later
// Loans now and the loan log, read through queries in the local query language.
#include "loan_overview.h"

#include "csv_value.h"
#include "czech_order.h"
#include "field_text.h"
#include "query.h"
#include "row_reader.h"
#include "store_error.h"
#include "text1250.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <memory>

// Gathers the loan overview from two queries: load() walks the lent films and then the log,
// counting both into one hash of borrowers that is sorted at the end. loansOf() picks a borrower's
// rows from the log kept in memory, and titleOf() fills in titles, asking the film table for those
// that load() did not meet. Both rest on the last load(), which has to run first.
// loanOverviewCsv() works on the list it is given.
int daysOut(const QDate& lent, const QDate& today) { return lent.isValid() ? int(lent.daysTo(today)) : 0; }

namespace {

// Visits the rows of `sql` in the files in `directory`, one at a time, until
// `stop` is set, after telling `counted` how many there are when it is given.
void forEachRow(const QString& directory, const std::atomic_bool* stop, const QString& sql,
                const std::function<void(const store::RowReader& row)>& visit,
                const std::function<void(int rows)>& counted = {})
{
    store::Query query;
    query.setDirectory(directory);
    query.setSql(sql);
    query.open();
    if (counted)
        counted(query.countRows());
    const std::unique_ptr<store::RowReader> reader = query.openReader();
    while (!(stop && stop->load(std::memory_order_relaxed)) && reader->next())
        visit(*reader);
}

} // namespace

void LoanOverview::load(const QDate& today, const QString& directory, const std::atomic_bool* stop)
{
    lent_.clear();
    borrowers_.clear();
    log_.clear();
    titles_.clear();
    titleText_.clear();
    lentByCd_.clear();
    names_.clear();

    // The number of the borrower of that name; the rows keep no string of the name each.
    QHash<QString, int> numbers;
    const auto named = [&](const QString& name) {
        const auto known = numbers.constFind(name);
        if (known != numbers.constEnd())
            return *known;
        numbers.insert(name, int(names_.size()));
        names_.push_back(name);
        borrowers_.push_back({name});
        return int(names_.size()) - 1;
    };
    // Each file is read once in the order it is stored and sorted here: a sorted
    // query would sort the whole result once when opened and again when read.
    forEachRow(directory, stop, R"(select CisloCD, DatumPujceni, Pujcenokomu from pujcovna)", [&](const store::RowReader& v) {
        const QString borrower = v.value(2).toString();
        if (borrower.isEmpty())
            return;
        const qint64 cd = v.value(0).toLongLong();
        titles_.insert(cd, {});
        const int number = named(borrower);
        ++borrowers_[number].loans;
        log_.push_back({cd, v.value(1).toDate(), number});
    }, [&](int rows) { log_.reserve(rows); });
    std::stable_sort(log_.begin(), log_.end(), [](const LogRow& a, const LogRow& b) { return a.date > b.date; });

    // The lent CDs, and the titles of the logged CDs not lent now: the first film of a CD gives it.
    forEachRow(directory, stop, R"(select CisloCD, TitulCZ, Pujcenokomu, Pujcenokdy from vidrolfm)", [&](const store::RowReader& v) {
        const qint64 cd = v.value(0).toLongLong();
        const QString borrower = v.value(2).toString();
        if (borrower.isEmpty()) {
            const auto logged = titles_.find(cd);
            if (logged != titles_.end() && logged->from < 0) {
                const QString title = v.value(1).toString();
                *logged = {int(titleText_.size()), int(title.size())};
                titleText_ += title;
            }
            return;
        }
        const int number = named(borrower);
        ++borrowers_[number].cdsNow;
        const QDate date = v.value(3).toDate();
        lent_.push_back({cd, v.value(1).toString(), names_[number], date, daysOut(date, today)});
    });
    std::stable_sort(lent_.begin(), lent_.end(), [](const LentCd& a, const LentCd& b) { return a.lent < b.lent; });
    for (int i = 0; i < lent_.size(); ++i)
        lentByCd_.insert(lent_[i].cd, i);
    titleText_.squeeze();

    std::sort(borrowers_.begin(), borrowers_.end(), [](const Borrower& a, const Borrower& b) {
        if (a.cdsNow != b.cdsNow)
            return a.cdsNow > b.cdsNow;
        return store::czechSortKey(a.name) < store::czechSortKey(b.name);
    });
}

QList<LoggedLoan> LoanOverview::loansOf(const QString& borrower) const
{
    const int number = int(names_.indexOf(borrower));
    if (number < 0)
        return {};
    QList<LoggedLoan> loans;
    loans.reserve(std::count_if(log_.begin(), log_.end(), [&](const LogRow& row) { return row.borrower == number; }));
    for (const LogRow& row : log_) {
        if (row.borrower != number)
            continue;
        // A lent CD takes the title of its film lent last.
        bool out = false;
        int lastLent = -1;
        for (auto it = lentByCd_.constFind(row.cd); it != lentByCd_.constEnd() && it.key() == row.cd; ++it) {
            const LentCd& c = lent_[*it];
            out = out || (c.borrower == borrower && c.lent == row.date);
            lastLent = std::max(lastLent, *it);
        }
        const TitleSpan title = titles_.value(row.cd);
        const QString text = lastLent >= 0 ? lent_[lastLent].title
            : title.from >= 0             ? titleText_.mid(title.from, title.length)
                                          : QString();
        loans.push_back({row.cd, text, row.date, out});
    }
    return loans;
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
