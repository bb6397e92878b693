// SPDX-License-Identifier: GPL-2.0-or-later
// What the data module shows in the main window: its menu and film source,
// the four flag panels, the lending display and the clock. The main window
// implements it; the data module knows no window.
#pragma once

#include <QString>

class TDM;

class FilmDisplay {
public:
    // Binds the window's field displays and list to the data module's film
    // source and shows its menu; called while the data module is created,
    // before its tables open.
    virtual void attachDataModule(TDM& dm) = 0;
    // Unbinds them again before the data module goes.
    virtual void detachDataModule() = 0;
    // Flag panels in the set or clear colour.
    virtual void showFlags(bool subtitles, bool dubbing, bool stereo, bool dolby) = 0;
    // The lending panel and the lending button's caption for a CD lent or at home.
    virtual void showLending(bool lentOut) = 0;
    virtual void showClock(const QString& text) = 0;

protected:
    ~FilmDisplay() = default;
};
