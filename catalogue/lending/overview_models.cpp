// SPDX-License-Identifier: GPL-2.0-or-later
// Text, alignment and the look of old loans, made when a cell is asked.
#include "overview_models.h"

#include "bgrcolor.h"
#include "formfont.h"
#include "loanoverviewwindow.h"

#include <QBrush>

namespace {

// Feeds three tables, of lent CDs, borrowers and one borrower's loans, with values read straight
// from lists the models do not own. A view asks for the row and column counts, then calls data()
// for a cell and a role; data() picks the entry by row and the value by column, and answers an
// empty QVariant where the view's default will do. The shared base supplies captions, column count
// and flags. As the models hold references, a list may change only inside reset(), while a change
// of look alone goes through lookChanged().
constexpr quint32 kOldLoanBackground = 14606067;  // RGB #F3DEDE
// Red sits in the lowest byte: 2960786 is hex 2D2D92, so blue 2D, green 2D and red 92.
constexpr quint32 kOldLoanText = 2960786;         // RGB #922D2D

// An invalid date gives an empty cell; 5 March 2024 gives "5.3.2024", without leading zeros.
QString dateText(const QDate& date) { return date.isValid() ? date.toString("d.M.yyyy") : QString(); }

QVariant rightAligned() { return int(Qt::AlignRight | Qt::AlignVCenter); }

} // namespace

OverviewModel::OverviewModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), captions_(std::move(captions))
{
}

int OverviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(captions_.size()); }

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return captions_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags OverviewModel::flags(const QModelIndex& index) const
{
    // Without ItemIsEditable the view opens no editor, although data() answers the edit role too.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

LentModel::LentModel(const LoanOverviewWindow& window, QObject* parent)
    : OverviewModel({"CD", "Český název", "Zapůjčeno komu", "Datum", "Dní"}, parent), window_(window)
{
}

int LentModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(window_.overview().lent().size());
}

QVariant LentModel::data(const QModelIndex& index, int role) const
{
    // The row is not checked here: the index must be valid and made for the list as it is now,
    // which is why a change of the list needs the reset.
    const LentCd& c = window_.overview().lent()[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case 0: return QString::number(c.cd);
        case 1: return c.title;
        case 2: return c.borrower;
        case 3: return dateText(c.lent);
        default: return QString::number(c.daysOut);
        }
    case Qt::TextAlignmentRole:
        // The numbers and the date, columns 0, 3 and 4, line up on the right; title and borrower
        // keep the view's default.
        return column == 0 || column >= 3 ? rightAligned() : QVariant();
    case Qt::BackgroundRole:
        return window_.standsOut(index.row()) ? QVariant(QBrush(bgrColor(kOldLoanBackground))) : QVariant();
    case Qt::ForegroundRole:
        return window_.standsOut(index.row()) ? QVariant(QBrush(bgrColor(kOldLoanText))) : QVariant();
    case Qt::FontRole:
        return window_.standsOut(index.row()) ? QVariant(formFont(11, true)) : QVariant();
    default:
        return {};
    }
}

void LentModel::lookChanged()
{
    // An empty table has no last cell to name, as row -1 gives an invalid index. With 3 rows the
    // signal spans (0,0) to (2,4), and unlike a reset it leaves the selection alone.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole});
}

BorrowerModel::BorrowerModel(const LoanOverview& overview, QObject* parent)
    : OverviewModel({"Vypůjčovatel", "CD nyní", "Půjček"}, parent), overview_(overview)
{
}

int BorrowerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(overview_.borrowers().size());
}

QVariant BorrowerModel::data(const QModelIndex& index, int role) const
{
    const Borrower& b = overview_.borrowers()[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 0: return b.name;
        case 1: return QString::number(b.cdsNow);
        default: return QString::number(b.loans);
        }
    case Qt::TextAlignmentRole:
        return index.column() > 0 ? rightAligned() : QVariant();
    default:
        return {};
    }
}

// Keeps a reference to the list and no copy, so the list must outlive the model.
HistoryModel::HistoryModel(const QList<LoggedLoan>& loans, QObject* parent)
    : OverviewModel({"CD", "Český název", "Zapůjčeno", "Stav"}, parent), loans_(loans)
{
}

int HistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(loans_.size()); }

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    const LoggedLoan& loan = loans_[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case 0: return QString::number(loan.cd);
        case 1: return loan.title;
        case 2: return dateText(loan.date);
        default: return loan.stillOut ? QStringLiteral("zapůjčeno") : QStringLiteral("vráceno");
        }
    case Qt::TextAlignmentRole:
        return column == 0 || column == 2 ? rightAligned() : QVariant();
    default:
        return {};
    }
}
