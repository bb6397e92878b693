// Data grid: paged model over a record source, flat painted titles and cells.
#include "dbgrid.h"

#include "bgrcolor.h"
#include "dataset.h"
#include "datasource.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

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
        const DBGrid::CellLook look = grid_->cellLook(index.row(), index.column());
        painter->save();
        painter->fillRect(option.rect, look.background);
        painter->setPen(look.font);
        painter->setFont(option.font);
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        // At the bottom of the cell: the row has just room for the carons of capitals.
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), int(align | Qt::AlignBottom),
                          index.data(Qt::DisplayRole).toString());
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
    return index < 0 ? QString() : dataSet_->textAt(position_, index);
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
    store::DataSet* set = source_ ? source_->dataSet() : nullptr;
    const int count = set && set->isOpen() ? set->recordCount() : 0;
    if (count != count_) {
        beginResetModel();
        count_ = count;
        endResetModel();
    } else if (count_ > 0) {
        emit dataChanged(index(0, 0), index(count_ - 1, columnCount() - 1));
    }
}

GridRow DBGridModel::row(int row) const { return GridRow(source_->dataSet(), row); }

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
    case Qt::DisplayRole: {
        store::DataSet* set = source_->dataSet();
        if (index.row() == currentRow() && set->state() != store::DataSetState::Browse)
            return set->field(column.field).asString();
        return row(index.row()).text(column.field);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft);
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

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DBGridModel(this))
{
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setModel(model_);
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
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setFixedWidth(12);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid() || !model_->dataSource())
            return;
        store::DataSet* set = model_->dataSource()->dataSet();
        if (set->recNo() != current.row())
            set->setRecNo(current.row());
    });
}

void DBGrid::setDataSource(DataSource* source)
{
    if (model_->dataSource())
        disconnect(model_->dataSource(), nullptr, this, nullptr);
    model_->setDataSource(source);
    if (source) {
        connect(source, &DataSource::recordChanged, this, &DBGrid::followSource);
        connect(source, &DataSource::rowsChanged, this, [this] {
            model_->reload();
            syncCurrentRow();
        });
    }
    syncCurrentRow();
}

void DBGrid::followSource()
{
    store::DataSet* set = model_->dataSource()->dataSet();
    if (model_->rowCount() != (set->isOpen() ? set->recordCount() : 0))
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
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 3);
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
