// SPDX-License-Identifier: GPL-2.0-or-later
// The search over every text field of the films.
#include "searchwindow.h"

#include "datamodule.h"
#include "store_error.h"
#include "show_store_error.h"
#include "table.h"
#include "toolwindowlook.h"
#include "window_places.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

SearchEverywhereWindow* SearchWindow = nullptr;

namespace {

struct Column {
    const char* field;
    const char* title;
    int width;
};
const Column kColumns[] = {{"CisloCD", "CD", 44},       {"TitulCZ", "Český název", 170},
                           {"TitulEN", "Originální název", 150}, {"Zanr", "Žánr", 80},
                           {"Roknatoceni", "Rok", 44},  {"Pujcenokomu", "Zapůjčeno", 100}};

}

FoundFilmsModel::FoundFilmsModel(store::Table& films, QObject* parent) : QAbstractTableModel(parent), films_(films) {}

void FoundFilmsModel::setPositions(QList<int> positions)
{
    beginResetModel();
    positions_ = std::move(positions);
    endResetModel();
}

int FoundFilmsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(positions_.size()); }

int FoundFilmsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(std::size(kColumns)); }

QVariant FoundFilmsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= positions_.size())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || !films_.isOpen())
        return {};
    const int field = films_.fieldIndex(kColumns[index.column()].field);
    return field < 0 ? QString() : films_.textAt(positions_[index.row()], field);
}

QVariant FoundFilmsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < int(std::size(kColumns)))
        return QString::fromUtf8(kColumns[section].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

const QStringList& SearchEverywhereWindow::searchedFields()
{
    static const QStringList fields = {"TitulCZ", "TitulEN", "Zanr",  "Jazykfilmu",
                                       "Roknatoceni", "Produkce", "Pozn", "Pujcenokomu"};
    return fields;
}

SearchEverywhereWindow::SearchEverywhereWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("FormHledatVsude");
    setWindowTitle("Hledat všude");
    toolwindowlook::body(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolwindowlook::headerBar(this, "Hledat všude"));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);
    row->addWidget(toolwindowlook::caption(this, "Hledaná slova :"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    toolwindowlook::input(Edit1);
    Edit1->installEventFilter(this);
    row->addWidget(Edit1, 1);
    LabelPocet = toolwindowlook::caption(this, {});
    LabelPocet->setObjectName("LabelPocet");
    LabelPocet->setMinimumWidth(120);
    row->addWidget(LabelPocet);
    layout->addLayout(row);

    auto* gridBox = new QVBoxLayout;
    gridBox->setContentsMargins(6, 0, 6, 6);
    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    model_ = new FoundFilmsModel(*DM->vidrolfm, this);
    Grid1->setModel(model_);
    toolwindowlook::grid(Grid1);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        Grid1->setColumnWidth(c, kColumns[c].width);
    Grid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid1->installEventFilter(this);
    gridBox->addWidget(Grid1);
    layout->addLayout(gridBox, 1);

    retry_ = new QTimer(this);
    retry_->setInterval(100);
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &SearchEverywhereWindow::search);
    again_ = new QTimer(this);
    again_->setSingleShot(true);
    connect(again_, &QTimer::timeout, this, &SearchEverywhereWindow::search);

    connect(Edit1, &QLineEdit::textChanged, this, &SearchEverywhereWindow::search);
    connect(Grid1, &QTableView::doubleClicked, this, &SearchEverywhereWindow::chooseFilm);
    // Posts, deletes and outside changes move positions: search again once
    // the table's event has run to its end.
    connect(DM->vidrolfm, &store::DataSet::rowsChanged, this, [this] {
        if (isVisible())
            again_->start(0);
    });
    SearchWindow = this;
}

void SearchEverywhereWindow::showAndFocus()
{
    const bool first = !placed_;
    if (first) {
        placed_ = true;
        toolwindowlook::restorePlace(this, store::settings::kSearchWindow, {620, 380});
        // The films' words are read when the search is first wanted: the main
        // window never holds them for a user who does not search.
        try {
            DM->vidrolfm->prepareWordSearch(searchedFields());
        } catch (const store::StoreError&) {
            // A film file without one of the fields: the search reports it.
        }
    }
    show();
    if (first)
        toolwindowlook::keepOnScreen(this);
    raise();
    activateWindow();
    Edit1->setFocus();
    search();
}

void SearchEverywhereWindow::search()
{
    store::Table& films = *DM->vidrolfm;
    if (!films.isOpen())
        return;
    if (!films.wordSearchReady()) {
        LabelPocet->setText("Připravuji…");
        retry_->start();
        return;
    }
    try {
        model_->setPositions(films.positionsContaining(Edit1->text()));
    } catch (const store::StoreError& error) {
        showStoreError(error);
        return;
    }
    LabelPocet->setText(QString("%1 z %2").arg(model_->rowCount()).arg(films.recordCount()));
    if (model_->rowCount() > 0)
        Grid1->selectRow(0);
}

void SearchEverywhereWindow::chooseFilm()
{
    const QModelIndex current = Grid1->currentIndex();
    const int position = model_->positionAt(current.isValid() ? current.row() : 0);
    if (position < 0)
        return;
    try {
        DM->vidrolfm->setRecNo(position);
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

bool SearchEverywhereWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Edit1 && (key == Qt::Key_Down || key == Qt::Key_PageDown) && model_->rowCount() > 0) {
        Grid1->setFocus();
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        chooseFilm();
        return true;
    }
    if (key == Qt::Key_Escape) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchEverywhereWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!Edit1->text().isEmpty()) {
        Edit1->clear();
        Edit1->setFocus();
    } else {
        close();
    }
}

void SearchEverywhereWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (placed_)
        toolwindowlook::storePlace(this, store::settings::kSearchWindow);
}
