// SPDX-License-Identifier: GPL-2.0-or-later
// The captions under which the windows show the catalogue's fields; the store's
// messages name a field by its caption ("Počet CD"), not by its column.
#pragma once

#include <QString>

namespace store {
class DataSet;
}

namespace store::catalogue {

// Gives the fields of table `table` ("vidrolfm", "pujcovna", "zanr",
// "quality") their captions; other tables keep their field names.
void setFieldCaptions(DataSet& set, const QString& table);
// The caption of one field, or its name when it has none.
QString fieldCaption(const QString& table, const QString& field);

} // namespace store::catalogue
