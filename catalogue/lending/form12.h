// SPDX-License-Identifier: GPL-2.0-or-later
// The mass lending and return dialog: CD numbers typed one after another are
// lent to one person or taken back at once, each leaving a row in a result list.
#pragma once

#include <QDialog>
#include <functional>

class DBGrid;
class DataSource;
class MemoryData;
class Panel;
class QComboBox;
class QLabel;
class QLineEdit;

class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent);

    Panel* Panel1;          // header bar
    Panel* Panel2;          // input panel
    QComboBox* ComboBox1;   // operation
    QLineEdit* Edit1;       // borrower
    QLineEdit* Edit2;       // loan date
    QWidget* Shape1;        // the rounded box of the CD number
    QLineEdit* Edit3;       // CD number
    MemoryData* RxMemoryData1;
    DataSource* DataSource1;
    DBGrid* DBGrid2;
    Panel* Panel4;          // bottom bar
    Panel* Panel5;          // "Hotovo"
    QLabel* Label30;

    void FormShow();
    void ComboBox1Change();
    // Delphi-style key handlers: Enter arrives as '\r'; a handled key is set to 0.
    void Edit1KeyPress(char& key);
    void Edit3KeyPress(char& key);
    void Label30Click();

    // The result list's grid callbacks: they change the list only.
    void setResultCell(int row, const QString& field, const QString& text);
    void deleteResultRow(int row);

    // Runs once, just before the dialog's first loan or return.
    std::function<void()> beforeFirstChange;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInput();
    void buildResults();
    // Processes one typed CD number against the catalogue (Edit3KeyPress).
    void processNumber(const QString& number);
    void addResult(const QVariant& cd, const QString& title, const QString& borrower, const QString& date);
    void lendCurrentFilm();

    void aboutToChange();

    bool shown_ = false;
    bool changed_ = false;
};
