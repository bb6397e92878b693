// SPDX-License-Identifier: GPL-2.0-or-later
// Data grid: paged model over a record source, flat painted titles and cells.
#include "dbgrid.h"

#include "application.h"
#include "formfont.h"

#include "bgrcolor.h"
#include "dataset.h"
#include "datasource.h"

#include "store_error.h"
#include "table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {
// Titles drawn flat in their own colours (the style would ignore them).
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const QAbstractItemModel* m = model();
        painter->save();
        painter->fillRect(rect, m->headerData(section, orientation(), Qt::BackgroundRole).value<QColor>());
        painter->setPen(QColor(0x80, 0x80, 0x80));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->setPen(m->headerData(section, orientation(), Qt::ForegroundRole).value<QColor>());
        painter->setFont(m->headerData(section, orientation(), Qt::FontRole).value<QFont>());
        const auto align = Qt::Alignment(m->headerData(section, orientation(), Qt::TextAlignmentRole).toInt());
        painter->drawText(rect.adjusted(2, 0, -2, 0), int(align),
                          m->headerData(section, orientation(), Qt::DisplayRole).toString());
        painter->restore();
    }
};

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // No exception may leave a paint event: a cell the store cannot give is
        // drawn empty, and a damaged file ends the program once painting is over.
        DBGrid::CellLook look{QColor(Qt::black), QColor(Qt::white)};
        QString text;
        try {
            look = grid_->cellLook(index.row(), index.column());
            text = index.data(Qt::DisplayRole).toString().section(QLatin1Char('\n'), 0, 0);
        } catch (const store::StoreError& error) {
            if (error.kind() == store::StoreError::Kind::DamagedFile)
                QTimer::singleShot(0, qApp, [message = error.message()] { FormApplication::endOnDamagedFile(message); });
        }
        painter->save();
        painter->fillRect(option.rect, look.background);
        painter->setPen(look.font);
        painter->setFont(option.font);
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        // At the bottom of the cell: the row has just room for the carons of capitals.
        // A multi-line text (a memo) shows its first line.
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), int(align | Qt::AlignBottom), text);
        painter->restore();
    }

private:
    DBGrid* grid_;
};

// The top left cell above the indicator column, a fixed cell like the others.
class CornerPainter : public QObject {
public:
    CornerPainter(QWidget* corner, const DBGridModel* model) : QObject(corner), model_(model)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        painter.fillRect(corner->rect(), model_->fixedColour());
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(corner->rect().topRight(), corner->rect().bottomRight());
        painter.drawLine(corner->rect().bottomLeft(), corner->rect().bottomRight());
        return true;
    }

private:
    const DBGridModel* model_;
};
}

QString GridRow::text(const QString& field) const
{
    const int index = dataSet_->fieldIndex(field);
    if (index < 0)
        return {};
    return position_ < 0 ? dataSet_->field(index).asString() : dataSet_->textAt(position_, index);
}

DBGridModel::DBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DBGridModel::setDataSource(DataSource* source)
{
    source_ = source;
    reload();
}

void DBGridModel::setColumns(std::vector<DBGridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void DBGridModel::setColumnField(int column, const QString& field)
{
    columns_.at(column).field = field;
    emit dataChanged(index(0, column), index(qMax(0, count_ - 1), column));
}

void DBGridModel::setColumnTitle(int column, const QString& title)
{
    columns_.at(column).title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void DBGridModel::reload()
{
    const int count = expectedRowCount();
    if (count != count_) {
        beginResetModel();
        count_ = count;
        endResetModel();
    } else if (count_ > 0) {
        emit dataChanged(index(0, 0), index(count_ - 1, columnCount() - 1));
    }
}

int DBGridModel::expectedRowCount() const
{
    store::DataSet* set = source_ ? source_->dataSet() : nullptr;
    if (!set || !set->isOpen())
        return 0;
    return set->recordCount() + (inserting() ? 1 : 0);
}

bool DBGridModel::inserting() const
{
    return source_ && source_->dataSet()->state() == store::DataSetState::Insert;
}

GridRow DBGridModel::row(int row) const
{
    store::DataSet* set = source_->dataSet();
    const int current = currentRow();
    if (row == current && set->state() != store::DataSetState::Browse)
        return GridRow(set, -1);
    // Stored rows below a record being inserted stand one row lower.
    return GridRow(set, inserting() && row > current ? row - 1 : row);
}

int DBGridModel::currentRow() const
{
    if (!source_ || !source_->dataSet()->isOpen())
        return -1;
    return source_->dataSet()->recNo();
}

int DBGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int DBGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const DBGridColumn& column = columns_.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        store::DataSet* set = source_->dataSet();
        if (index.row() == currentRow() && set->state() != store::DataSetState::Browse)
            return set->field(column.field).asString();
        return row(index.row()).text(column.field);
    }
    case Qt::TextAlignmentRole:
        return int(column.alignment & Qt::AlignHorizontal_Mask);
    default:
        return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        const bool current = currentRow() == section;
        switch (role) {
        case Qt::DisplayRole:
            return current ? QStringLiteral("\u25B8") : QString();
        case Qt::BackgroundRole:
            return fixedColour_;
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::FontRole:
            return titleFont_;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }
    if (section < 0 || size_t(section) >= columns_.size())
        return {};
    const DBGridColumn& column = columns_[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.title;
    case Qt::BackgroundRole:
        return bgrColor(column.titleColour);
    case Qt::ForegroundRole:
        return bgrColor(column.titleFontColour);
    case Qt::FontRole: {
        QFont font = titleFont_;
        font.setBold(column.titleBold);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(column.titleAlignment);
    default:
        return {};
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return editable_ || editing_.setCell ? base | Qt::ItemIsEditable : base;
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (editing_.setCell) {
        editing_.setCell(index.row(), columns_.at(index.column()).field, value.toString());
        return true;
    }
    if (!editable_ || !source_)
        return false;
    const DBGridColumn& column = columns_.at(index.column());
    if (row(index.row()).text(column.field) == value.toString())
        return false;
    store::DataSet* set = source_->dataSet();
    if (index.row() != currentRow())
        set->setRecNo(index.row());
    // The view writes a cell while it moves to another one; the move must not
    // be undone by the grid following the record it just wrote.
    writing_ = true;
    try {
        source_->edit();
        set->field(column.field).setAsString(value.toString());
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    return true;
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this))
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model_);
    // The row header keeps an entry per row: a grid never shown needs none.
    verticalHeader()->setModel(nullptr);
    setItemDelegate(new CellDelegate(this));
    setFrameStyle(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        new CornerPainter(corner, model_);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setFixedHeight(17);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(accentRowHeight(fontMetrics()) + 1);
    verticalHeader()->setFixedWidth(12);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid() || !model_->dataSource())
            return;
        store::DataSet* set = model_->dataSource()->dataSet();
        if (set->recNo() == current.row())
            return;
        const bool belowInsert = set->state() == store::DataSetState::Insert && current.row() > set->recNo();
        try {
            set->setRecNo(belowInsert ? current.row() - 1 : current.row());
        } catch (...) {
            // A pending record that could not be posted stays current.
            QTimer::singleShot(0, this, &DBGrid::syncCurrentRow);
            throw;
        }
    });
}

void DBGrid::setDataSource(DataSource* source)
{
    if (model_->dataSource())
        disconnect(model_->dataSource(), nullptr, this, nullptr);
    model_->setDataSource(source);
    if (source) {
        connect(source, &DataSource::recordChanged, this, &DBGrid::followSource);
        connect(source, &DataSource::updatingRecord, this, &DBGrid::commitOpenEditor);
        connect(source, &DataSource::rowsChanged, this, [this] {
            model_->reload();
            syncCurrentRow();
        });
    }
    syncCurrentRow();
}

void DBGrid::followSource()
{
    if (model_->writing()) {
        viewport()->update();
        return;
    }
    if (model_->rowCount() != model_->expectedRowCount())
        model_->reload();
    syncCurrentRow();
}

void DBGrid::syncCurrentRow()
{
    DataSource* source = model_->dataSource();
    const int row = source && source->dataSet()->isOpen() ? source->dataSet()->recNo() : -1;
    syncing_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        const int column = qMax(0, currentIndex().column());
        const QModelIndex index = model_->index(row, column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    syncing_ = false;
    verticalHeader()->viewport()->update();
    viewport()->update();
}

void DBGrid::setColumns(std::vector<DBGridColumn> columns)
{
    model_->setColumns(std::move(columns));
    for (size_t i = 0; i < model_->columns().size(); ++i)
        setColumnWidth(int(i), model_->columns()[i].width);
}

void DBGrid::setColumnField(int column, const QString& field)
{
    model_->setColumnField(column, field);
    viewport()->update();
}

void DBGrid::setColumnTitle(int column, const QString& title) { model_->setColumnTitle(column, title); }

QString DBGrid::columnField(int column) const { return model_->columns().at(column).field; }

QString DBGrid::columnTitle(int column) const { return model_->columns().at(column).title; }

void DBGrid::setCellFont(const QFont& font)
{
    setFont(font);
    verticalHeader()->setDefaultSectionSize(accentRowHeight(QFontMetrics(font)) + 1);  // + the grid line
}

void DBGrid::setTitleFont(const QFont& font)
{
    model_->setTitleFont(font);
    horizontalHeader()->setFont(font);
}

void DBGrid::setBackground(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        QPalette fixed = header->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            fixed.setColor(role, colour);
        header->setPalette(fixed);
        header->viewport()->setAutoFillBackground(true);
    }
    model_->setFixedColour(colour);
}

void DBGrid::setEditing(GridEditing editing)
{
    const bool editable = bool(editing.setCell);
    model_->setEditing(std::move(editing));
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void DBGrid::setEditable(bool editable)
{
    model_->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void DBGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

bool DBGrid::event(QEvent* event)
{
    // Before the view's own handling, which scrolls to the current row.
    if (event->type() == QEvent::Show)
        bindRowHeader();
    return QTableView::event(event);
}

void DBGrid::bindRowHeader()
{
    QHeaderView* header = verticalHeader();
    if (header->model() == model_)
        return;
    header->setModel(model_);
    // Binding gave the header a selection model of its own; it follows the grid's.
    QItemSelectionModel* own = header->selectionModel();
    header->setSelectionModel(selectionModel());
    delete own;
    // Where scrolling to it while unshown left it: at the top.
    updateGeometries();
    if (currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::PositionAtTop);
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    const auto& deleteRow = model_->editing().deleteRow;
    if (deleteRow && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        const int row = currentIndex().row();
        if (row >= 0 && row < model_->rowCount()
            && QMessageBox::question(this, QApplication::applicationName(), QStringLiteral("Smazat záznam?"))
                   == QMessageBox::Yes)
            deleteRow(row);
        return;
    }
    auto* table = model_->dataSource() ? qobject_cast<store::Table*>(model_->dataSource()->dataSet()) : nullptr;
    if (!model_->editable() || !table || !table->isOpen() ||
        event->modifiers() != Qt::NoModifier) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool browsing = table->state() == store::DataSetState::Browse;
    switch (event->key()) {
    case Qt::Key_Insert:
        table->insert();
        return;
    case Qt::Key_Escape:
        if (browsing)
            break;
        table->cancel();
        return;
    case Qt::Key_Down:
        if (browsing && currentIndex().row() == model_->rowCount() - 1) {
            table->append();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::setSelectionColour(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, colour);
    setPalette(pal);
}

QModelIndex DBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int column = qMax(0, currentIndex().column());
    if (action == MoveHome && model_->rowCount() > 0)
        return model_->index(0, column);
    if (action == MoveEnd && model_->rowCount() > 0)
        return model_->index(model_->rowCount() - 1, column);
    return QTableView::moveCursor(action, modifiers);
}

DBGrid::CellLook DBGrid::cellLook(int row, int column) const
{
    DataSource* source = model_->dataSource();
    const bool selected = source && source->dataSet()->isOpen() && source->dataSet()->recNo() == row;
    CellLook look{QColor(Qt::black), selected ? palette().color(QPalette::Active, QPalette::Highlight)
                                              : bgrColor(model_->columns().at(column).colour)};
    if (cellParams_ && source) {
        // The callback sees the field under the name the data set defines it.
        QString field = model_->columns().at(column).field;
        const int index = source->dataSet()->fieldIndex(field);
        if (index >= 0)
            field = source->dataSet()->fieldDef(index).name;
        cellParams_(model_->row(row), field, look.font, look.background);
    }
    return look;
}
