// SPDX-License-Identifier: GPL-2.0-or-later
// "Hledat všude": a tool window that lists, as the user types, the films whose
// text fields contain every typed word, in the film table's current order.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
namespace store {
class Table;
}

// The found films: positions in the table's current order, read as drawn.
class FoundFilmsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FoundFilmsModel(store::Table& films, QObject* parent);
    void setPositions(QList<int> positions);
    int positionAt(int row) const { return positions_.value(row, -1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    store::Table& films_;
    QList<int> positions_;
};

class SearchEverywhereWindow : public QWidget {
    Q_OBJECT
public:
    // The searched fields of the film table.
    static const QStringList& searchedFields();

    explicit SearchEverywhereWindow(QWidget* parent);

    QLineEdit* Edit1;
    QTableView* Grid1;
    QLabel* LabelPocet;  // "12 z 241"
    FoundFilmsModel* results() const { return model_; }

    // Shows the window with the focus in the box.
    void showAndFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void search();
    // Makes the film of the grid's current row (else the first found) current.
    void chooseFilm();

    FoundFilmsModel* model_;
    QTimer* retry_;   // while the index is still being read
    QTimer* again_;   // the table's rows changed
    bool placed_ = false;
};

extern SearchEverywhereWindow* SearchWindow;
