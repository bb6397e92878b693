// SPDX-License-Identifier: GPL-2.0-or-later
// Base of the catalogue's dialogs: borderless, modal, centred over the main
// window, a body in one colour under a header bar that carries the title.
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>

class QLabel;

class DialogForm : public QDialog {
    Q_OBJECT
public:
    DialogForm(QWidget* owner, const char* objectName, QSize clientSize);

    // Closes the dialog and gives the keyboard back to the main window, also
    // where no window manager does (its menu shortcuts need an active window).
    void done(int result) override;

protected:
    // The title in white bold 13-pixel text on the header bar; shadowed adds a
    // black copy 2 pixels right and 2 lower. Returns the white label.
    QLabel* header(const QString& title, bool shadowed, QLabel** shadow = nullptr);
    // A right-aligned bold 11-pixel field caption.
    QLabel* caption(const QString& text, QRect geometry);
    // A 69 x 17 button: a (rounded) rectangle with a centred bold 9-pixel
    // caption; a single click on the caption runs onClick. Returns the caption.
    QLabel* button(const QString& text, QPoint topLeft, bool rounded, std::function<void()> onClick);

    void showEvent(QShowEvent* event) override;
    // Escape closes none of these dialogs by itself; their controls decide.
    void keyPressEvent(QKeyEvent* event) override;
};
