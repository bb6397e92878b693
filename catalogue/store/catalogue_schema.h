// SPDX-License-Identifier: GPL-2.0-or-later
// The check that a table file holds every field the program uses, declared as
// the kind the catalogue defines, and the opening of the catalogue's tables
// with those kinds.
#pragma once

#include "field_kind.h"

#include <QHash>
#include <QString>

namespace store {
class Table;
}

namespace store::catalogue {

// Throws StoreError naming the file, the field, the kind found and the kind
// expected when a field of the catalogue's definition of the table in `path`
// is missing or declared as another kind. A file that is missing or holds no
// such table passes: opening it reports that.
void checkTableFile(const QString& path);

// The kinds the catalogue defines for the fields of `tableName` (lower-case
// field name -> kind), record numbers left out.
QHash<QString, FieldKind> definedKinds(const QString& tableName);

// Checks the table's file, reads every defined field as the defined kind
// (whatever the file declares) and opens the table.
void openCatalogueTable(Table& table);

} // namespace store::catalogue
