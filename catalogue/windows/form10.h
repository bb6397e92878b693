// SPDX-License-Identifier: GPL-2.0-or-later
// The question asked before the current film is deleted.
#pragma once

#include "dialogform.h"

class DBEdit;
class QLabel;

class TForm10 : public DialogForm {
    Q_OBJECT
public:
    explicit TForm10(QWidget* owner);

    QLabel* Label23;  // title
    DBEdit* DBEdit13;
    DBEdit* DBEdit8;
    DBEdit* DBEdit9;
    QLabel* Label3;   // to whom a lent film is lent; hidden while the film is at home
    QLabel* Label1;   // the question
    QLabel* Label2;   // "ANO"
    QLabel* Label4;   // "NE"

    void Label2Click();
    void Label4Click();
};
