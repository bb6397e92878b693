// SPDX-License-Identifier: GPL-2.0-or-later
// The film record editor: works on the current record of the film table,
// which the command that opens it has put into insert or edit mode.
#pragma once

#include "dialogform.h"

#include <QList>
#include <QMultiHash>

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class QLabel;
class QLineEdit;

class TForm8 : public DialogForm {
    Q_OBJECT
public:
    explicit TForm8(QWidget* owner);

    QLabel* Label5;   // title, white
    QLabel* Label23;  // title, black copy
    DBEdit* DBEdit1;
    DBEdit* DBEdit8;
    DBEdit* DBEdit9;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    DBLookupComboBox* DBLookupComboBox2;
    DBComboBox* DBComboBox3;
    DBEdit* DBEdit7;
    DBEdit* DBEdit14;
    DBLookupComboBox* DBLookupComboBox1;
    DBComboBox* DBComboBox1;
    DBCheckBox* DBCheckBox1;
    DBCheckBox* DBCheckBox2;
    DBCheckBox* DBCheckBox3;
    DBCheckBox* DBCheckBox4;
    DBMemo* DBMemo1;
    // Names the other film that already has the typed CD number; empty otherwise.
    QLabel* cdTakenNote;
    QLabel* Label2;   // "Uložit"
    QLabel* Label4;   // "Zrušit"

    void FormShow();
    void Label2Click();
    void Label4Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closed by the window system (Alt+F4): as "Zrušit".
    void reject() override;

private:
    void buildFields();
    void setTabOrder();
    // Text typed into a bound control that still has the focus goes into the record.
    void updateRecord();
    void showWhetherCdIsTaken();

    // Controls in which Enter moves the focus to the next one.
    QList<QWidget*> enterChain_;
    bool shown_ = false;
    // Czech titles of the other films by CD number text, read when the editor opens.
    QMultiHash<QString, QString> titlesByCd_;
};
