// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's part of the data module's display handler: flag panels,
// lending panel and button caption, and the clock.
#include "form1.h"

#include "dbcontrols.h"
#include "form1colours.h"
#include "panel.h"
#include "statusbar.h"

#include <QLabel>


void TForm1::showFlags(bool subtitles, bool dubbing, bool stereo, bool dolby)
{
    const std::pair<Panel*, bool> flags[] = {{Panel22, subtitles}, {Panel23, dubbing}, {Panel21, stereo}, {Panel20, dolby}};
    for (const auto& [panel, set] : flags)
        panel->setColor(set ? form1colour::flagSet : form1colour::flagClear);
}

void TForm1::showLending(bool lentOut)
{
    Label1->setVisible(!lentOut);
    Label28->setText(lentOut ? "Vrátit" : "Zapůjčit");
    Label29->setText(lentOut ? "Vrátit" : "Zapůjčit");
    Label28->adjustSize();
    Label29->adjustSize();
    Label28->move(lentOut ? 21 : 13, Label28->y());
    Label29->move(lentOut ? 20 : 12, Label29->y());
    for (QWidget* item : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                          static_cast<QWidget*>(DBText1), static_cast<QWidget*>(DBText2)})
        item->setVisible(lentOut);
    Panel9->setColor(lentOut ? form1colour::lent : form1colour::atHome);
}

void TForm1::showClock(const QString& text) { StatusBar1->setText(1, text); }
