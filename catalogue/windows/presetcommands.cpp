// The data module's commands that open the film list, the three preset
// windows and the about box.
#include "datamodule.h"

#include "formlib/dbgrid.h"
#include "form1.h"
#include "form13.h"
#include "form15.h"
#include "form16.h"
#include "form5.h"
#include "form6.h"
#include "table.h"

void TDM::Seznamfilm1Click() { Form15->exec(); }

void TDM::Nastavenvbrunr1Click()
{
    {
        TForm16 form(Form1);
        form.exec();
    }
    // The film lists draw the titles in the colours just stored.
    zanr->refresh();
    Form1->DBGrid2->viewport()->update();
}

void TDM::Nastavenvbrujazyk1Click()
{
    TForm5 form(Form1);
    form.FormShow();
    form.exec();
}

void TDM::Nastavenvbrurovnkvality1Click()
{
    TForm6 form(Form1);
    form.exec();
}

void TDM::Informaceoprogramu1Click()
{
    TForm13 form(Form1);
    form.exec();
}
