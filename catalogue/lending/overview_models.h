// SPDX-License-Identifier: GPL-2.0-or-later
// The loan overview's tables as read-only models over the overview's lists:
// nothing is kept per cell, each cell is made when the view asks for it.
#pragma once

#include "loan_overview.h"

#include <QAbstractTableModel>
#include <QStringList>

class LoanOverviewWindow;

// The captions of the columns, and a reset around a change of the list shown.
class OverviewModel : public QAbstractTableModel {
public:
    OverviewModel(QStringList captions, QObject* parent);
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Runs `change` of the list between the start and the end of a reset.
    template <class Change>
    void reset(Change change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

private:
    QStringList captions_;
};

// The first tab: the CDs lent now, old loans drawn as the window says.
class LentModel : public OverviewModel {
public:
    LentModel(const LoanOverviewWindow& window, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The limit of old loans changed: every row is drawn again.
    void lookChanged();

private:
    const LoanOverviewWindow& window_;
};

// The borrowers with their CDs now and loans.
class BorrowerModel : public OverviewModel {
public:
    BorrowerModel(const LoanOverview& overview, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const LoanOverview& overview_;
};

// The chosen borrower's loans.
class HistoryModel : public OverviewModel {
public:
    HistoryModel(const QList<LoggedLoan>& loans, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const QList<LoggedLoan>& loans_;
};
