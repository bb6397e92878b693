// SPDX-License-Identifier: GPL-2.0-or-later
// Rows of the loan overview's tabs for printing and export.
#include "loan_overview_print.h"

#include "csv_value.h"
#include "field_text.h"
#include "text1250.h"

namespace {

// Turns the lent CDs and the borrowers into rows of field names and texts for the report engine,
// and the borrowers into CSV bytes. lentRows() and borrowerRows() build the rows, OverviewRows
// holds them, and a Cursor walks them by reference, so the OverviewRows must outlive its cursors
// and setRows() during a walk changes the rows under them. A cursor starts before the first row:
// until next() has returned true, text() gives an empty string, as it does for a field the row
// lacks.
struct Cursor : report::RowCursor {
    const QList<OverviewRows::Row>& rows;
    int at = -1;
    explicit Cursor(const QList<OverviewRows::Row>& r) : rows(r) {}
    bool next() override { return ++at < rows.size(); }
    QString text(const QString& field) override { return rows.value(at).value(field); }
};

} // namespace

std::unique_ptr<report::RowCursor> OverviewRows::rows() { return std::make_unique<Cursor>(rows_); }

QList<OverviewRows::Row> lentRows(const QList<LentCd>& lent, int limit)
{
    QList<OverviewRows::Row> rows;
    for (const LentCd& c : lent) {
        // A loan of exactly `limit` days is not long yet: with a limit of 30, 30 days leave Dlouha
        // empty and 31 days give "1".
        rows.push_back({{"CisloCD", QString::number(c.cd)},
                        {"TitulCZ", c.title},
                        {"Pujcenokomu", c.borrower},
                        {"Pujcenokdy", store::fieldtext::display(store::FieldKind::Date, c.lent)},
                        {"Dni", QString::number(c.daysOut)},
                        {"Dlouha", c.daysOut > limit ? QStringLiteral("1") : QString()},
                        {"Limit", QString::number(limit)}});
    }
    return rows;
}

QList<OverviewRows::Row> borrowerRows(const QList<Borrower>& borrowers)
{
    QList<OverviewRows::Row> rows;
    for (const Borrower& b : borrowers)
        rows.push_back({{"Vypujcovatel", b.name}, {"NyniCD", QString::number(b.cdsNow)}, {"Pujcek", QString::number(b.loans)}});
    return rows;
}

QByteArray borrowersCsv(const QList<Borrower>& borrowers)
{
    QByteArray bytes;
    const auto line = [&](const QString& text) {
        bytes += store::text1250::encodeReplacing(text);
        bytes += "\r\n";
    };
    line("Vypůjčovatel;CD nyní;Půjček;");
    line(";;");
    for (const Borrower& b : borrowers)
        line(csvValue(b.name) + ';' + QString::number(b.cdsNow) + ';' + QString::number(b.loans) + ';');
    return bytes;
}
