// SPDX-License-Identifier: GPL-2.0-or-later
// The search by title: two lookup boxes over the Czech and the original title
// that move the film table's cursor; closing keeps the film that is current.
#pragma once

#include "dialogform.h"

class FilmLookupBox;
class QLabel;

class TForm9 : public DialogForm {
    Q_OBJECT
public:
    explicit TForm9(QWidget* owner);

    QLabel* Label22;  // "Český název :"
    FilmLookupBox* DBLookupComboBox1;
    QLabel* Label1;   // "Orig. název :"
    FilmLookupBox* DBLookupComboBox2;
    QLabel* Label30;  // "OK"

    void DBLookupComboBox1KeyPress(int key);
    void Label30Click();

protected:
    void showEvent(QShowEvent* event) override;
};
