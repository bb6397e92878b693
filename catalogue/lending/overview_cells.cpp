// Text, alignment and the look of old loans, made when a cell is asked.
#include "overview_cells.h"

#include "bgrcolor.h"
#include "formfont.h"
#include "loanoverviewwindow.h"

namespace {

// Makes the text, alignment and colours of table cells at the moment a view asks for them. A cell
// holds a reference with its row and column, so the window or list behind it must outlive it, and
// a changed list shows the next time the cell is asked. LentCell leaves it to the window to say
// whether a loan is old, while HistoryCell needs nothing but its list. Both check their row first,
// as the list can be shorter than the table for a while.
constexpr quint32 kOldLoanBackground = 14606067;  // RGB #F3DEDE
// Red is in the lowest byte: 2960786 is 0x2D2D92, that is blue 2D, green 2D and red 92.
constexpr quint32 kOldLoanText = 2960786;         // RGB #922D2D

QString dateText(const QDate& date) { return date.isValid() ? date.toString("d.M.yyyy") : QString(); }

QVariant rightAligned() { return int(Qt::AlignRight | Qt::AlignVCenter); }

} // namespace

LentCell::LentCell(const LoanOverviewWindow& window, int row, int column)
    : window_(window), row_(row), column_(column)
{
}

QVariant LentCell::data(int role) const
{
    // The lists are read again before the cells are made anew: meanwhile a cell has nothing to show.
    const QList<LentCd>& lent = window_.overview().lent();
    if (row_ >= lent.size())
        return {};
    const LentCd& c = lent[row_];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column_) {
        case 0: return QString::number(c.cd);
        case 1: return c.title;
        case 2: return c.borrower;
        case 3: return dateText(c.lent);
        default: return QString::number(c.daysOut);
        }
    case Qt::TextAlignmentRole:
        return column_ == 0 || column_ >= 3 ? rightAligned() : QVariant();
    case Qt::BackgroundRole:
        // An empty QVariant here, as for the text colour and the font below, leaves the view to
        // its usual look.
        return window_.standsOut(row_) ? QVariant(QBrush(bgrColor(kOldLoanBackground))) : QVariant();
    case Qt::ForegroundRole:
        return window_.standsOut(row_) ? QVariant(QBrush(bgrColor(kOldLoanText))) : QVariant();
    case Qt::FontRole:
        return window_.standsOut(row_) ? QVariant(formFont(11, true)) : QVariant();
    default:
        return QTableWidgetItem::data(role);
    }
}

HistoryCell::HistoryCell(const QList<LoggedLoan>& loans, int row, int column)
    : loans_(loans), row_(row), column_(column)
{
}

QVariant HistoryCell::data(int role) const
{
    if (row_ >= loans_.size())
        return {};
    const LoggedLoan& loan = loans_[row_];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column_) {
        case 0: return QString::number(loan.cd);
        case 1: return loan.title;
        case 2: return dateText(loan.date);
        default: return loan.stillOut ? QStringLiteral("zapůjčeno") : QStringLiteral("vráceno");
        }
    case Qt::TextAlignmentRole:
        return column_ == 0 || column_ == 2 ? rightAligned() : QVariant();
    default:
        return QTableWidgetItem::data(role);
    }
}
