// SPDX-License-Identifier: GPL-2.0-or-later
// The hints of the preset windows' record navigators, in button order.
#pragma once

#include <QStringList>

inline QStringList presetNavigatorHints()
{
    return {"Na první záznam",    "Předchozí záznam", "Další záznam",   "Na poslední záznam", "Vložit nový záznam",
            "Odstranit záznam",   "Editovat záznam",  "Potvrdit změny", "Zrušit změny",       "Obnovit data"};
}
