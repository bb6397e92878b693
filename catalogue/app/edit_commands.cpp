// Handlers of the menu Úpravy: moves through the films in the current order,
// a new film in the editor and the question before a delete.
#include "datamodule.h"

#include "form1.h"
#include "form10.h"
#include "form8.h"
#include "table.h"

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
