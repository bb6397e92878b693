// SPDX-License-Identifier: GPL-2.0-or-later
// "Seznam filmů určitého žánru": the films of one genre in a grid over the print
// query, the details of the film chosen there, the genre search and its print.
#pragma once

#include <QDialog>

class DBGrid;
class Panel;
class QComboBox;
class TForm2;
namespace store {
class DataSet;
}

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // `genres`: the data module's genre table, listed in the genre drop-down;
    // `reports`: the report holder whose print query the grid shows.
    TForm3(store::DataSet& genres, TForm2& reports, QWidget* parent = nullptr);

    DBGrid* DBGrid1;
    QComboBox* ComboBox1;
    Panel* searchButton;
    Panel* printButton;
    Panel* closeButton;

    void Label9Click();   // "Hledat"
    void Label30Click();  // "Tisk seznamu"
    void Label31Click();  // "Konec hledání"
    void FormShow();
    void ComboBox1KeyPress(int key);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDetails(QWidget* parent);
    void buildSearch(QWidget* parent, store::DataSet& genres);
    Panel* button(QWidget* parent, QRect geometry, const QString& caption, void (TForm3::*handler)());

    TForm2& reports_;
};
