// SPDX-License-Identifier: GPL-2.0-or-later
// Handlers of the menu Úpravy: undo and redo of this run's changes, moves
// through the films in the current order, a new film in the editor and the
// question before a delete.
#include "datamodule.h"

#include "dbgrid.h"
#include "form1.h"
#include "form10.h"
#include "form8.h"
#include "show_store_error.h"
#include "store_error.h"
#include "table.h"
#include "undo_history.h"

namespace {

// The windows show the replayed step as any change of another program; a
// step of one film makes that film current.
void showReplayed(TDM& dm, const store::undo::Step& step)
{
    dm.showOutsideChanges();
    for (store::Table* list : {dm.zanr, dm.quality})
        list->refreshIfChanged();
    Form1->DBGrid2->viewport()->update();
    qint64 film = -1;
    for (const store::RowChange& row : step.rows) {
        if (row.table.compare("vidrolfm", Qt::CaseInsensitive) != 0)
            continue;
        if (film >= 0 && film != row.rowid)
            return;
        film = row.rowid;
    }
    if (film >= 0)
        dm.vidrolfm->locate("ID", film);
}

void replay(TDM& dm, store::undo::Step (store::undo::UndoHistory::*direction)())
{
    try {
        showReplayed(dm, (dm.undoHistory->*direction)());
    } catch (const store::StoreError& error) {
        showStoreError(error);
    }
}

} // namespace

void TDM::Zpet1Click() { replay(*this, &store::undo::UndoHistory::undo); }

void TDM::Znovu1Click() { replay(*this, &store::undo::UndoHistory::redo); }

void TDM::Skoknaprvnzznam1Click() { vidrolfm->first(); }

void TDM::Pedchozzznsm1Click() { vidrolfm->prior(); }

void TDM::Dalzznam1Click() { vidrolfm->next(); }

void TDM::Skoknaposlednzznam1Click() { vidrolfm->last(); }

void TDM::Vloitnovzznam1Click()
{
    vidrolfm->last();
    const qint64 lastNumber = vidrolfm->isEmpty() ? 0 : vidrolfm->field("CisloCD").asInteger();
    vidrolfm->insert();
    vidrolfm->field("CisloCD").setAsInteger(lastNumber + 1);
    TForm8(Form1).exec();
}

void TDM::Odstranitaktulnzznam1Click() { TForm10(Form1).exec(); }
