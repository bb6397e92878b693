// SPDX-License-Identifier: GPL-2.0-or-later
// The menu commands "Export do CSV ..." and "Export do TXT ...": the save
// dialog of each, then the export of the film table in its current order.
#pragma once

#include "film_export.h"

class QFileDialog;

namespace store {
class Table;
}

// Sets up `dialog` for the format (title, filter, default extension, no
// proposed name) and shows it; a cancel writes nothing. Otherwise writes the
// file, shows a failure with the default error display and, when done, makes
// the last film of the current order current as a walk over the rows would.
void runExportCommand(QFileDialog& dialog, store::Table& films, ExportFormat format);
