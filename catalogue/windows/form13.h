// SPDX-License-Identifier: GPL-2.0-or-later
// The about box: the program's name, version and build, its logo and credits.
#pragma once

#include "presetdialog.h"

class VidrolaLogo;

class TForm13 : public PresetDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent);

    VidrolaLogo* Image1;

    void Label30Click();  // "OK"
};
