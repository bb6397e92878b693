// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of the catalogue's windows in their fixed order, and their end.
#pragma once

// Creates the main window, then the data module, which opens the tables of the
// working directory. When a table cannot be opened the store's message is shown,
// everything made so far is destroyed and false is returned.
bool createCatalogueWindows();
void destroyCatalogueWindows();

// Application-wide look: the name "Vidrola", the style, Tahoma 11 px.
void setUpApplication();
