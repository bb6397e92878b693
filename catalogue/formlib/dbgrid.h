// A grid over a data source: one row per record, rows read only as they are
// drawn (never all up front), the current record selected, and a per-cell
// colour callback that may change a cell's font and background colour.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

class DataSource;
namespace store {
class DataSet;
}

// One row of the grid's data set, read without moving its cursor.
class GridRow {
public:
    GridRow(store::DataSet* dataSet, int position) : dataSet_(dataSet), position_(position) {}
    // Display text of a field (any letter case); "" for an unknown field.
    QString text(const QString& field) const;

private:
    store::DataSet* dataSet_;
    int position_;
};

struct DBGridColumn {
    QString field;
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int width = 64;
    quint32 colour = 0xFFFFFF;      // cell background, 0x00BBGGRR
    quint32 titleColour = 0xC0C0C0; // title background
    bool titleBold = false;
    quint32 titleFontColour = 0;
};

// Font and background colour of one cell, filled in by the colour callback.
using CellParams = std::function<void(const GridRow& row, const QString& field, QColor& font, QColor& background)>;

class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DBGridModel(QObject* parent);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    std::vector<DBGridColumn>& columns() { return columns_; }
    void setColumns(std::vector<DBGridColumn> columns);
    void setColumnField(int column, const QString& field);
    void setColumnTitle(int column, const QString& title);
    void setTitleFont(const QFont& font) { titleFont_ = font; }
    // Colour of the fixed cells (the indicator column).
    void setFixedColour(const QColor& colour) { fixedColour_ = colour; }
    QColor fixedColour() const { return fixedColour_; }

    GridRow row(int row) const;
    // Re-reads the record count and the shown rows.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int currentRow() const;

    DataSource* source_ = nullptr;
    std::vector<DBGridColumn> columns_;
    QFont titleFont_;
    QColor fixedColour_{0xD4, 0xD0, 0xC8};
    int count_ = 0;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent);

    void setDataSource(DataSource* source);
    void setColumns(std::vector<DBGridColumn> columns);
    void setColumnField(int column, const QString& field);
    void setColumnTitle(int column, const QString& title);
    QString columnField(int column) const;
    QString columnTitle(int column) const;
    void setCellParams(CellParams params) { cellParams_ = std::move(params); }
    void setCellFont(const QFont& font);
    void setTitleFont(const QFont& font);
    // Background of the grid and of its fixed cells (also where no rows are).
    void setBackground(const QColor& colour);
    // Background of the current row's cells.
    void setSelectionColour(const QColor& colour);

    struct CellLook {
        QColor font;
        QColor background;
    };
    // Colours the cell is drawn with: the column colour (or the selection
    // colour in the current row), then whatever the callback sets.
    CellLook cellLook(int row, int column) const;
    DBGridModel* gridModel() const { return model_; }

protected:
    // Home and End go to the first and the last record, as Ctrl+Home and Ctrl+End.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void followSource();
    void syncCurrentRow();

    DBGridModel* model_;
    CellParams cellParams_;
    bool syncing_ = false;
};
