// SPDX-License-Identifier: GPL-2.0-or-later
// Quality presets window over the data module's quality table.
#include "form6.h"

#include "datamodule.h"
#include "datasource.h"
#include "dbgrid.h"
#include "dbnavigator.h"
#include "formfont.h"
#include "navigatorhints.h"
#include "panel.h"
#include "table.h"

TForm6::TForm6(QWidget* parent) : PresetDialog(parent, "Form6", "Nastavení výběru kvality", {285, 396})
{
    headerBar("NASTAVENÍ VÝBĚRU KVALITY");
    Panel* body = bodyPanel();

    DBGrid1 = new DBGrid(body);
    DBGrid1->setGeometry(5, 5, body->width() - 10, 285);
    DBGrid1->setCellFont(formFont(11));
    DBGrid1->setTitleFont(formFont(11, true));
    DBGrid1->setBackground(Qt::white);
    DBGrid1->setColumns({
        {"IDkvalita", "Stupeň", Qt::AlignCenter, 49, 0xFFFFFF, 0xC8D0D4, true, 0, Qt::AlignHCenter},
        {"Popis", "Slovní popis úrovně kvality", Qt::AlignLeft | Qt::AlignVCenter, 190, 0xFFFFFF, 0xC8D0D4, true, 0},
    });
    DBGrid1->setEditable(true);
    DBGrid1->setDataSource(DM->qualitys);

    DBNavigator1 = new DBNavigator(body);
    DBNavigator1->setGeometry(5, 296, body->width() - 10, 25);
    DBNavigator1->setHints(presetNavigatorHints());
    DBNavigator1->setDataSource(DM->qualitys);

    roundButton(body, {5, 330, 90, 22}, "Uložit", [this] { Label2Click(); });
    roundButton(body, {body->width() - 95, 330, 90, 22}, "Zrušit", [this] { Label4Click(); });
}

void TForm6::Label2Click()
{
    DM->qualitys->updateRecord();
    if (DM->quality->state() != store::DataSetState::Browse)
        DM->quality->post();
    accept();
}

void TForm6::Label4Click()
{
    // An open cell editor hands its text over first, so nothing reaches the record after the cancel.
    DM->qualitys->updateRecord();
    if (DM->quality->state() != store::DataSetState::Browse)
        DM->quality->cancel();
    QDialog::reject();
}

void TForm6::reject() { Label4Click(); }
