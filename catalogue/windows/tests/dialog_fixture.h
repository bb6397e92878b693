// SPDX-License-Identifier: GPL-2.0-or-later
// Base of the dialog tests: the windows on a catalogue of the given films,
// the main window active so that its shortcuts reach the menu.
#pragma once

#include "catalogue_fixture.h"
#include "datamodule.h"
#include "table.h"

class DialogFixture : public CatalogueFixture {
protected:
    // Starts the windows on a fresh catalogue of these films (closing any before).
    void start(const QList<FilmRow>& films);
    // Presses a menu shortcut in the main window, as typed into its focused control.
    static void pressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

// The film table of the running windows.
inline store::Table* films() { return DM->vidrolfm; }
