// SPDX-License-Identifier: GPL-2.0-or-later
// The application's main form: the window over which dialogs and tool windows
// open centred. Set by the program when it makes the form and cleared when it
// destroys it.
#pragma once

#include <QRect>

class QWidget;

void setMainForm(QWidget* form);

// The main form's outer frame; the primary screen's desktop while there is none.
QRect mainFormFrame();
