// SPDX-License-Identifier: GPL-2.0-or-later
// Genre presets: the genres with their font colours, edited in a grid and a
// navigator over a table cursor of the window's own, with a colour dialog.
#pragma once

#include "presetdialog.h"

class DataSource;
class DBGrid;
class DBNavigator;
class Panel;
class QColorDialog;
class QLabel;

namespace store {
class Table;
}

class TForm16 : public PresetDialog {
    Q_OBJECT
public:
    // Opens "zanr.db" of the working directory; a table error throws StoreError.
    explicit TForm16(QWidget* parent);

    store::Table* zanr;
    DataSource* zanrs;
    DBGrid* DBGrid1;
    Panel* Panel3;       // the colour sample
    QLabel* Label3;      // its caption
    DBNavigator* DBNavigator1;
    QColorDialog* ColorDialog1;

    void Label2Click();  // "Vybrat barvu"
    void Label1Click();  // "Zavřít"
    void zanrAfterScroll();

    // The colour the sample shows, 0x00BBGGRR.
    quint32 sampleColour() const;

protected:
    // Escape closes as "Zavřít" does.
    void reject() override;

private:
    void showSample(quint32 colour);
    quint32 currentColour();
};
