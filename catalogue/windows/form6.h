// SPDX-License-Identifier: GPL-2.0-or-later
// Quality presets: the grades and their descriptions, edited in a grid and a
// navigator over the data module's quality table.
#pragma once

#include "presetdialog.h"

class DBGrid;
class DBNavigator;

class TForm6 : public PresetDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent);

    DBGrid* DBGrid1;
    DBNavigator* DBNavigator1;

    void Label2Click();  // "Uložit"
    void Label4Click();  // "Zrušit"

protected:
    // Escape closes as "Zrušit" does.
    void reject() override;
};
