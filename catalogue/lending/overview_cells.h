// Cells of the loan overview's tables that keep no values of their own: each
// takes its text and look from the overview's lists when asked (when drawn),
// so a table of a hundred thousand loans costs little more than its cells.
#pragma once

#include "loan_overview.h"

#include <QTableWidgetItem>

class LoanOverviewWindow;

// A cell of the first tab: `column` of the lent CD at `row` of the window's
// overview, drawn as an old loan while the window says the row stands out.
class LentCell : public QTableWidgetItem {
public:
    LentCell(const LoanOverviewWindow& window, int row, int column);
    QVariant data(int role) const override;

private:
    const LoanOverviewWindow& window_;
    int row_;
    int column_;
};

// A cell of the borrower's history: `column` of the loan at `row` of `loans`.
class HistoryCell : public QTableWidgetItem {
public:
    HistoryCell(const QList<LoggedLoan>& loans, int row, int column);
    QVariant data(int role) const override;

private:
    const QList<LoggedLoan>& loans_;
    int row_;
    int column_;
};
