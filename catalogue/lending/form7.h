// SPDX-License-Identifier: GPL-2.0-or-later
// The lending dialog: borrower and date of the current film, typed into the
// film record itself, stored with the loan's log row by "Zapůjčit".
#pragma once

#include <QDialog>

class DBEdit;
class Panel;
class QLabel;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent);

    Panel* Panel1;   // header bar
    DBEdit* DBEdit1; // Pujcenokomu
    DBEdit* DBEdit2; // Pujcenokdy
    Panel* Panel2;   // "Zapůjčit"
    QLabel* Label2;
    Panel* Panel3;   // "Zrušit"
    QLabel* Label4;

    void FormShow();
    void Label2Click();
    void Label4Click();

    // Closing by any other way (Esc) drops the typed loan as "Zrušit" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};
