// SPDX-License-Identifier: GPL-2.0-or-later
// The search by CD number: Enter makes the first film of the current order
// with the typed number current.
#pragma once

#include "dialogform.h"

class QLabel;
class QLineEdit;

class TForm11 : public DialogForm {
    Q_OBJECT
public:
    explicit TForm11(QWidget* owner);

    QLabel* Label22;  // "Číslo CD :"
    QLineEdit* Edit1;
    QLabel* Label30;  // "OK"

    void FormShow();
    // Returns true when the key was handled here.
    bool Edit1KeyPress(int key);
    void Label30Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
