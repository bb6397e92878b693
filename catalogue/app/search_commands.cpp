// SPDX-License-Identifier: GPL-2.0-or-later
// Handlers of the menu Hledat: the two searches, the genre lists and the film list.
#include "datamodule.h"

#include "form1.h"
#include "form11.h"
#include "form15.h"
#include "form2.h"
#include "form3.h"
#include "form9.h"
#include "table.h"

void TDM::HledatdleslaCD1Click() { TForm11(Form1).exec(); }

void TDM::Hledatdlenzvu1Click() { TForm9(Form1).exec(); }

void TDM::Vbrdlenru1Click()
{
    TForm3 form(*zanr, *Form2, Form1);
    form.exec();
}

void TDM::Seznamfilm1Click() { Form15->exec(); }
