// SPDX-License-Identifier: GPL-2.0-or-later
// Handlers of the menu Výstupy: the printed film lists and the CD cover.
#include "datamodule.h"

#include "form2.h"
#include "table.h"

void TDM::iskseznamufilm1Click()
{
    Form2->printReport(R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)", "SeznamFilmu");
}

void TDM::iskdetailnhoseznamufilm1Click()
{
    Form2->printReport(R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)", "Detailniseznam");
}

void TDM::iskobalunaCD1Click()
{
    Form2->printReport(R"(select * from vidrolfm where ID=")" + vidrolfm->field("ID").asString() + R"(")", "Obalnacd");
}
