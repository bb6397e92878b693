// SPDX-License-Identifier: GPL-2.0-or-later
// A drawing of the ZX Spectrum 48K seen from above: black case, rubber keys, rainbow corner.
#include "banner.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const char* const keyRows[4][10] = {
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
    {"A", "S", "D", "F", "G", "H", "J", "K", "L", "ENT"},
    {"CAPS", "Z", "X", "C", "V", "B", "N", "M", "SYM", "SPC"},
};

void drawKey(QPainter& painter, const QRectF& key, const QString& legend, const QFont& font)
{
    QLinearGradient rubber(key.topLeft(), key.bottomLeft());
    rubber.setColorAt(0, QColor(178, 178, 182));
    rubber.setColorAt(1, QColor(112, 112, 118));
    painter.setPen(QColor(40, 40, 44));
    painter.setBrush(rubber);
    painter.drawRoundedRect(key, 2.5, 2.5);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(key, Qt::AlignCenter, legend);
}

// The red and green keyword marks printed above and below each key.
void drawKeywordMarks(QPainter& painter, const QRectF& key)
{
    painter.setPen(QPen(QColor(226, 70, 60), 1));
    painter.drawLine(QPointF(key.left() + 4, key.top() - 2.5), QPointF(key.right() - 6, key.top() - 2.5));
    painter.setPen(QPen(QColor(80, 190, 90), 1));
    painter.drawLine(QPointF(key.left() + 6, key.top() - 4.5), QPointF(key.right() - 4, key.top() - 4.5));
}

void drawRainbow(QPainter& painter, const QRectF& caseRect)
{
    const QColor stripes[] = {QColor(220, 40, 40), QColor(240, 210, 40), QColor(60, 180, 70),
                              QColor(40, 160, 220)};
    const qreal width = 6;
    painter.setPen(Qt::NoPen);
    painter.save();
    painter.setClipRect(caseRect.adjusted(2, 2, -2, -2));
    for (int i = 0; i < 4; ++i) {
        const qreal x = caseRect.right() - 64 + i * width;
        QPainterPath stripe;
        stripe.moveTo(x, caseRect.bottom());
        stripe.lineTo(x + width, caseRect.bottom());
        stripe.lineTo(x + width + 34, caseRect.bottom() - 34);
        stripe.lineTo(x + 34, caseRect.bottom() - 34);
        painter.setBrush(stripes[i]);
        painter.drawPath(stripe);
    }
    painter.restore();
}
}

QPixmap drawZxBanner()
{
    QImage image(294, 183, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient desk(0, 0, 0, 183);
    desk.setColorAt(0, QColor(232, 228, 218));
    desk.setColorAt(1, QColor(196, 190, 176));
    painter.fillRect(image.rect(), desk);

    const QRectF caseRect(12, 22, 270, 142);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(caseRect.translated(3, 4), 6, 6);
    QLinearGradient body(caseRect.topLeft(), caseRect.bottomLeft());
    body.setColorAt(0, QColor(38, 38, 40));
    body.setColorAt(1, QColor(14, 14, 16));
    painter.setBrush(body);
    painter.setPen(QColor(70, 70, 74));
    painter.drawRoundedRect(caseRect, 6, 6);
    // The metal key plate, leaving the case's bottom right corner to the rainbow.
    const QRectF plate = caseRect.adjusted(8, 22, -40, -8);
    painter.setBrush(QColor(24, 24, 26));
    painter.setPen(QColor(86, 86, 90));
    painter.drawRect(plate);

    const QFont title = bannerFont(11, true);
    painter.setFont(title);
    painter.setPen(QColor(236, 236, 236));
    painter.drawText(QPointF(caseRect.left() + 10, caseRect.top() + 15), "ZX Spectrum");
    const QFont small = bannerFont(8);
    painter.setFont(small);
    painter.drawText(QPointF(caseRect.right() - 34, caseRect.top() + 15), "48K");

    const QFont legend = bannerFont(8, true);
    const QFont word = bannerFont(6);
    const qreal keyWidth = 18, keyHeight = 15, pitch = 21, rowPitch = 27;
    const qreal rowIndent[] = {3, 8, 12, 3};
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 10; ++i) {
            const QRectF key(plate.left() + rowIndent[row] + i * pitch, plate.top() + 8 + row * rowPitch,
                             keyWidth, keyHeight);
            const QString caption = keyRows[row][i];
            drawKeywordMarks(painter, key);
            drawKey(painter, key, caption, caption.size() > 1 ? word : legend);
        }
    drawRainbow(painter, caseRect);
    return QPixmap::fromImage(image);
}
