// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl+Z and Ctrl+Y in an editable text field undo and redo the typing there,
// not the catalogue's changes.
#pragma once

class QWidget;

// Keeps both keys for every text field of the program while `window` lives.
void keepTextUndoKeys(QWidget* window);
