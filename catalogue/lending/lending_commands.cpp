// The data module's lending commands: lend or return one CD, the mass-lending
// dialog and the history panel.
#include "backup_commands.h"
#include "datamodule.h"
#include "form12.h"
#include "form14.h"
#include "form1.h"
#include "form7.h"
#include "formlib/application.h"
#include "loan.h"
#include "table.h"

// The borrower field picks the action: a filled one means the CD is out and is returned without a
// dialog, an empty one opens the lending dialog.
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
    TForm12 dialog(Form1);
    // Must be set before exec, since the dialog calls it while running; a session that changes
    // nothing makes no backup.
    dialog.beforeFirstChange = [] { backUpBeforeChange(store::backup::Kind::BeforeMassLending); };
    dialog.exec();
}

void TDM::Zobrazitpanelhistoriepjovn1Click()
{
    if (Form14->isVisible())
        Form14->close();
    else
        Form14->show();
}
