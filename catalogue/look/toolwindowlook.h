// SPDX-License-Identifier: GPL-2.0-or-later
// Look and placement of the catalogue's non-modal tool windows: the dialogs'
// body colour and header bar, flat input boxes, grids, and a place and size
// kept in the saved settings.
#pragma once

#include <QString>
#include <QSize>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QWidget;

namespace toolwindowlook {
// A header bar 21 pixels high in the dialogs' header colour with the title in
// white bold 13-pixel text, across the top of `parent`.
QLabel* headerBar(QWidget* parent, const QString& title);
// The body colour and the 11-pixel font on a window.
void body(QWidget* window);
// A right-aligned bold 11-pixel caption in the dialogs' caption colour.
QLabel* caption(QWidget* parent, const QString& text);
// A flat input box in the dialogs' input colour, bold 11-pixel text.
void input(QLineEdit* edit);
// A grid in the history panel's colours, whole rows selected.
void grid(QAbstractItemView* view);
// Moves and sizes the window to its saved frame (no larger than the desktop),
// else to `size` centred over the main window.
void restorePlace(QWidget* window, const QString& name, QSize size);
// Once the window is shown and its frame known: moves it wholly onto the
// desktop when a saved place put it beyond.
void keepOnScreen(QWidget* window);
void storePlace(QWidget* window, const QString& name);
}
