// SPDX-License-Identifier: GPL-2.0-or-later
// The tabs of the loan overview as rows for the report engine and as CSV.
#pragma once

#include "loan_overview.h"
#include "report_data.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Rows held in memory, each a field name -> text map; what the window shows
// is printed, read again by nothing.
class OverviewRows : public report::DataConnection {
public:
    using Row = QMap<QString, QString>;
    void setRows(QList<Row> rows) { rows_ = std::move(rows); }
    int rowCount() override { return int(rows_.size()); }
    std::unique_ptr<report::RowCursor> rows() override;

private:
    QList<Row> rows_;
};

// The CDs lent now: CisloCD, TitulCZ, Pujcenokomu, Pujcenokdy, the days out
// as Dni, Dlouha not empty for a loan longer than `limit` days, and the limit
// as Limit.
QList<OverviewRows::Row> lentRows(const QList<LentCd>& lent, int limit);
// The borrowers: Vypujcovatel, NyniCD, Pujcek.
QList<OverviewRows::Row> borrowerRows(const QList<Borrower>& borrowers);

// The CSV of the borrowers as the second tab lists them, written as the CSV
// of the lent CDs is (loanOverviewCsv).
QByteArray borrowersCsv(const QList<Borrower>& borrowers);
