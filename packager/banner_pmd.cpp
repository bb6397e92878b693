// SPDX-License-Identifier: GPL-2.0-or-later
// A drawing of the PMD-85 seen from above: light case, dark keys, function key row, name plate.
#include "banner.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {
void drawKey(QPainter& painter, const QRectF& key, const QColor& colour, const QString& legend,
             const QFont& font)
{
    QLinearGradient cap(key.topLeft(), key.bottomLeft());
    cap.setColorAt(0, colour.lighter(135));
    cap.setColorAt(1, colour);
    painter.setPen(colour.darker(170));
    painter.setBrush(cap);
    painter.drawRoundedRect(key, 1.5, 1.5);
    if (legend.isEmpty())
        return;
    painter.setPen(QColor(240, 240, 232));
    painter.setFont(font);
    painter.drawText(key, Qt::AlignCenter, legend);
}
}

QPixmap drawPmdBanner()
{
    QImage image(294, 183, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient wall(0, 0, 0, 183);
    wall.setColorAt(0, QColor(70, 84, 104));
    wall.setColorAt(1, QColor(34, 40, 52));
    painter.fillRect(image.rect(), wall);

    // The case: a wedge, its back edge narrower than its front.
    const QPolygonF casing({QPointF(22, 20), QPointF(272, 20), QPointF(288, 168), QPointF(6, 168)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawPolygon(casing.translated(2, 5));
    QLinearGradient shell(0, 20, 0, 168);
    shell.setColorAt(0, QColor(222, 216, 196));
    shell.setColorAt(1, QColor(184, 176, 152));
    painter.setBrush(shell);
    painter.setPen(QColor(120, 114, 96));
    painter.drawPolygon(casing);

    // Name plate with its blue band.
    const QRectF plate(30, 28, 90, 18);
    painter.setBrush(QColor(34, 34, 38));
    painter.setPen(Qt::NoPen);
    painter.drawRect(plate);
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRect(QRectF(plate.left(), plate.bottom() - 4, plate.width(), 4));
    const QFont name = bannerFont(11, true);
    painter.setFont(name);
    painter.setPen(QColor(236, 236, 228));
    painter.drawText(plate.adjusted(0, 0, 0, -4), Qt::AlignCenter, "PMD-85");

    const QFont legend = bannerFont(7, true);
    const QFont tiny = bannerFont(6);

    // Function keys K0 to K11 in a red row above the main keys.
    for (int i = 0; i < 12; ++i)
        drawKey(painter, QRectF(30 + i * 19.5, 56, 17, 11), QColor(176, 40, 36), QString("K%1").arg(i),
                tiny);
    const char* const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM,."};
    const QColor dark(52, 52, 56);
    for (int row = 0; row < 4; ++row) {
        const QString keys = rows[row];
        const qreal y = 74 + row * 19;
        const qreal indent = 26 + row * 5 - row * 1.5;
        for (int i = 0; i < keys.size(); ++i)
            drawKey(painter, QRectF(indent + i * 18, y, 16, 15), dark, keys.mid(i, 1), legend);
    }
    drawKey(painter, QRectF(60, 150, 120, 12), dark, "", legend);
    // The cursor and editing block on the right.
    const QColor blue(46, 78, 150);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            drawKey(painter, QRectF(218 + column * 18, 74 + row * 19, 16, 15), row == 0 ? blue : dark,
                    "", legend);
    const char* const arrows[] = {"<", "v", ">"};
    for (int column = 0; column < 3; ++column)
        drawKey(painter, QRectF(218 + column * 18, 150, 16, 12), blue, arrows[column], legend);
    // Power lamp.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 60, 40));
    painter.drawEllipse(QPointF(262, 37), 3, 3);
    return QPixmap::fromImage(image);
}
