// SPDX-License-Identifier: GPL-2.0-or-later
// Menu items of the search everywhere and the loan overview, appended to the
// data module's menus "Hledat" and "Půjčování", and the windows they show.
#pragma once

// Creates both windows (hidden) over the main window, appends the items and
// starts reading the film table's word index in the background.
void addSearchAndLoanOverviewItems();

// Destroys both windows; before the data module goes.
void removeSearchAndLoanOverviewWindows();
