// SPDX-License-Identifier: GPL-2.0-or-later
// A grid over a data source: one row per record, rows read only as they are
// drawn (never all up front), the current record selected, and a per-cell
// colour callback that may change a cell's font and background colour. An
// editable grid writes typed cells into the current record and shows a record
// being inserted as a row of its own.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

class DataSource;
namespace store {
class DataSet;
}

// One row of the grid's data set, read without moving its cursor; position -1
// is the current record's edit buffer (a record being edited or inserted).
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
    Qt::Alignment alignment = Qt::AlignLeft; // cell text
};

// Font and background colour of one cell, filled in by the colour callback.
using CellParams = std::function<void(const GridRow& row, const QString& field, QColor& font, QColor& background)>;

// Editing through the grid: the callbacks change the data set, the grid only
// asks. deleteRow runs after the user confirmed the deletion.
struct GridEditing {
    std::function<void(int row, const QString& field, const QString& text)> setCell;
    std::function<void(int row)> deleteRow;
};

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

    void setEditing(GridEditing editing) { editing_ = std::move(editing); }
    const GridEditing& editing() const { return editing_; }

    GridRow row(int row) const;
    // Re-reads the record count and the shown rows.
    void reload();
    // Rows the data set has now: its records, and a record being inserted.
    int expectedRowCount() const;
    void setEditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }
    // True while setData writes a cell into the record.
    bool writing() const { return writing_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    int currentRow() const;
    bool inserting() const;
    bool editable_ = false;
    bool writing_ = false;

    DataSource* source_ = nullptr;
    std::vector<DBGridColumn> columns_;
    QFont titleFont_;
    QColor fixedColour_{0xD4, 0xD0, 0xC8};
    int count_ = 0;
    GridEditing editing_;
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
    // An editable grid over a table: typing or a double-click edits a cell,
    // Insert begins a new record, Escape cancels the pending one, Down on the
    // last row appends one.
    void setEditable(bool editable);
    // Editing through callbacks instead: cells become editable (double-click,
    // F2 or typing) and Ctrl+Delete deletes the current row after the
    // question "Smazat záznam?".
    void setEditing(GridEditing editing);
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
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Home and End go to the first and the last record, as Ctrl+Home and Ctrl+End.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void followSource();
    void syncCurrentRow();
    void commitOpenEditor();
    void bindRowHeader();

    DBGridModel* model_;
    CellParams cellParams_;
    bool syncing_ = false;
};
