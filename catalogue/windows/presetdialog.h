// SPDX-License-Identifier: GPL-2.0-or-later
// The look the preset windows and the about box share: a borderless modal
// dialog centred over the main window, a header bar with a shadowed bold
// caption, a body panel, and rounded panel buttons that react to one click.
#pragma once

#include <QDialog>
#include <QRect>
#include <functional>

class Panel;

class PresetDialog : public QDialog {
    Q_OBJECT
public:
    // clientSize: the fixed size of the borderless window.
    PresetDialog(QWidget* parent, const char* objectName, const QString& title, QSize clientSize);

protected:
    void showEvent(QShowEvent* event) override;

    // The header bar across the top, 21 pixels high, inside the 5-pixel frame.
    Panel* headerBar(const QString& caption);
    // The body panel below the header, filling the rest inside the frame.
    Panel* bodyPanel();
    // A rounded button; the panel and its white caption run `handler` on a single click.
    QWidget* roundButton(QWidget* parent, QRect geometry, const QString& caption, std::function<void()> handler);
};
