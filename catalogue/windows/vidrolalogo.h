// SPDX-License-Identifier: GPL-2.0-or-later
// The program's logo, painted: a compact disc with a strip of film across it.
#pragma once

#include <QWidget>

class VidrolaLogo : public QWidget {
    Q_OBJECT
public:
    explicit VidrolaLogo(QWidget* parent);

    // Paints the logo into a square of the given side (also for a saved picture).
    static void paint(QPainter& painter, int side);

protected:
    void paintEvent(QPaintEvent* event) override;
};
