// SPDX-License-Identifier: GPL-2.0-or-later
// Moving a frame onto a screen's available area.
#include "onscreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QPoint placedOnScreen(const QRect& frame)
{
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect desktop = screen->availableGeometry();
        if (desktop.contains(frame))
            return frame.topLeft();
        const QRect shown = desktop.intersected(frame);
        const qint64 area = qint64(shown.width()) * shown.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return frame.topLeft();
    const QRect desktop = best->availableGeometry();
    return {std::clamp(frame.x(), desktop.left(), std::max(desktop.left(), desktop.right() + 1 - frame.width())),
            std::clamp(frame.y(), desktop.top(), std::max(desktop.top(), desktop.bottom() + 1 - frame.height()))};
}
