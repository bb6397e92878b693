// SPDX-License-Identifier: GPL-2.0-or-later
// Language presets: "lang.lst" edited as text, one language per line.
#pragma once

#include "presetdialog.h"

class QPlainTextEdit;

class TForm5 : public PresetDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent);

    QPlainTextEdit* Memo1;

    // Loads "lang.lst" into the text field; a file that cannot be read throws
    // StoreError, and the window is then not shown.
    void FormShow();
    // "Uložit": what another program changed in the file since FormShow is
    // merged in (its new languages kept, those it removed left out).
    void Label2Click();
    void Label4Click();  // "Zrušit"

    // The text field's lines as they are written: a final line end adds no empty line.
    QStringList lines() const;

private:
    QStringList opened_;  // the file's lines when the window opened
};
