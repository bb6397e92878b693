// SPDX-License-Identifier: GPL-2.0-or-later
// The film list: every film in one wide grid over the catalogue table, titles
// in their genre's colour, lent films on light red. Made once at start-up.
#pragma once

#include <QDialog>

class DBGrid;
class GridRow;
class QColor;

class TForm15 : public QDialog {
    Q_OBJECT
public:
    // Binds the grid to the data module's film source; the data module must exist.
    explicit TForm15(QWidget* parent);

    DBGrid* DBGrid2;

    void DBGrid2GetCellParams(const GridRow& row, const QString& fieldName, QColor& font, QColor& background);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool sized_ = false;
};

extern TForm15* Form15;
