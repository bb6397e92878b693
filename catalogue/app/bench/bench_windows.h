// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's windows started as a user starts them, for the window benchmarks.
#pragma once

#include "form1.h"
#include "startup.h"

#include <QTest>

namespace bench {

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
