// SPDX-License-Identifier: GPL-2.0-or-later
// Czech names of the changes the undo history keeps: what "Zpět" and "Znovu"
// will do, and the record named when another program changed it since.
#pragma once

#include "row_change.h"

#include <QString>

namespace store::undo {

// What a step is made of, when its rows alone do not tell.
enum class StepKind { Changes, MassLending, Import };

// "smazání filmu „Obecná škola“", "zapůjčení filmu …", "hromadné půjčování 3 CD",
// "import 12 filmů", "úprava seznamu žánrů"…
QString stepLabel(StepKind kind, const QList<RowChange>& rows, bool languageList);

// The record of `change`: "film „Obecná škola“", "záznam o půjčce CD 7"…
QString recordName(const RowChange& change);

} // namespace store::undo
