// SPDX-License-Identifier: GPL-2.0-or-later
// Handler of the menu Nápověda: the about box.
#include "datamodule.h"

#include "form1.h"
#include "form13.h"

void TDM::Informaceoprogramu1Click()
{
    TForm13 form(Form1);
    form.exec();
}
