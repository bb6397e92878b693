// SPDX-License-Identifier: GPL-2.0-or-later
// The save dialog of the form library: a file name asked for in Qt's own
// dialog, with the filter's extension added to a name typed without one.
#pragma once

#include <QString>

class QWidget;

// Shows a modal save dialog over `parent` (object name "SaveDialog") with the
// one filter `filter` ("Obrázek PNG (*.png)"); a name typed without an
// extension gets `.suffix`; replacing an existing file is asked first.
// Returns the chosen path, or an empty text when the user cancelled.
QString askFileToSave(QWidget* parent, const QString& title, const QString& filter, const QString& suffix,
                      const QString& proposedName = {});
