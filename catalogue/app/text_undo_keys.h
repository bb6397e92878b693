// Ctrl+Z and Ctrl+Y in an editable text field undo and redo the typing there,
// not the catalogue's changes.
#pragma once

class QWidget;

// Keeps both keys for the text fields of `window` and its dialogs.
void keepTextUndoKeys(QWidget* window);
