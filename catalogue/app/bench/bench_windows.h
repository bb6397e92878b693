// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's windows started as a user starts them, for the window benchmarks.
#pragma once

#include "big_catalogue.h"
#include "form1.h"
#include "startup.h"

#include <QTest>
#include <QtGlobal>

namespace bench {

// Writes a catalogue of `films` films into `folder` and enters it; the windows are
// drawn offscreen unless QT_QPA_PLATFORM says otherwise.
inline void enterWindowCatalogue(const QString& folder, int films)
{
    enterBigCatalogue(folder, films);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Sets the application up, creates the catalogue's windows and shows the main
// window. False when the windows cannot be made or shown.
inline bool showCatalogueWindows()
{
    setUpApplication();
    if (!createCatalogueWindows())
        return false;
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1);
}

} // namespace bench
