// SPDX-License-Identifier: GPL-2.0-or-later
// Handlers of the menu Půjčování: lend or return one CD, the mass-lending
// dialog, the printed list of lent films and the history panel.
#include "datamodule.h"

#include "application.h"
#include "backup_commands.h"
#include "form1.h"
#include "form12.h"
#include "form14.h"
#include "form2.h"
#include "form7.h"
#include "loan.h"
#include "table.h"
#include "undo_history.h"

void TDM::PjitVrtit1Click()
{
    if (vidrolfm->isEmpty()) {
        FormApplication::showError("Katalog neobsahuje žádný film, není tedy co zapůjčit ani vrátit.");
        return;
    }
    if (!vidrolfm->field("Pujcenokomu").asString().isEmpty()) {
        lending::returnCd(*vidrolfm);
        return;
    }
    TForm7 dialog(Form1);
    dialog.exec();
}

void TDM::Hromadnpjovnvracen1Click()
{
    // Every loan and return of the dialog is one step to undo.
    const store::undo::UndoHistory::Scope step(*undoHistory, store::undo::StepKind::MassLending);
    TForm12 dialog(Form1);
    dialog.beforeFirstChange = [] { backUpBeforeChange(store::backup::Kind::BeforeMassLending); };
    dialog.exec();
}

void TDM::iskseznamuvypjenchCD1Click()
{
    Form2->printReport(R"(select * from vidrolfm where pujcenokomu<>"" order by pujcenokdy)", "Seznamvypuc");
}

void TDM::Zobrazitpanelhistoriepjovn1Click()
{
    if (Form14->isVisible())
        Form14->close();
    else
        Form14->show();
}
