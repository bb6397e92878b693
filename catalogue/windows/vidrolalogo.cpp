// SPDX-License-Identifier: GPL-2.0-or-later
// The logo: a silver disc with rainbow rings and a centre hole, a dark film
// strip with perforations across its lower half, and the initial "V".
#include "vidrolalogo.h"

#include "formfont.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QConicalGradient>

VidrolaLogo::VidrolaLogo(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void VidrolaLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, qMin(width(), height()));
}

void VidrolaLogo::paint(QPainter& p, int side)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);

    // The disc: a conical sheen over silver, a clear ring and the hole.
    const QPointF centre(50, 46);
    QConicalGradient sheen(centre, 30);
    const QColor stops[] = {QColor(0xD8, 0xDE, 0xE6), QColor(0xF4, 0xC8, 0xE8), QColor(0xC8, 0xE8, 0xF8),
                            QColor(0xF8, 0xF0, 0xB8), QColor(0xD8, 0xDE, 0xE6)};
    for (int i = 0; i < 5; ++i)
        sheen.setColorAt(i / 4.0, stops[i]);
    p.setPen(QPen(QColor(0x50, 0x58, 0x60), 1.2));
    p.setBrush(sheen);
    p.drawEllipse(centre, 42, 42);
    p.setBrush(QColor(0xEE, 0xF2, 0xF6));
    p.drawEllipse(centre, 13, 13);
    p.setBrush(QColor(0x2F, 0x60, 0x91));
    p.drawEllipse(centre, 5, 5);

    // The film strip, tilted slightly, with two rows of perforations.
    p.translate(50, 76);
    p.rotate(-8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2D, 0x2D, 0x2D));
    p.drawRoundedRect(QRectF(-52, -11, 104, 22), 2, 2);
    p.setBrush(QColor(0xE2, 0xC5, 0xA9));
    for (int x = -48; x < 50; x += 8) {
        p.drawRect(QRectF(x, -9, 4, 3));
        p.drawRect(QRectF(x, 6, 4, 3));
    }
    p.setBrush(QColor(0x85, 0xAE, 0xD8));
    for (int x = -44; x < 44; x += 22)
        p.drawRect(QRectF(x, -4, 18, 8));
    p.resetTransform();
    p.scale(side / 100.0, side / 100.0);

    // The initial, white with a dark shadow as the window captions are.
    QFont font = formFont(34, true);
    p.setFont(font);
    const QRectF letter(0, 6, 100, 50);
    p.setPen(QColor(0x2D, 0x2D, 0x2D));
    p.drawText(letter.translated(1.5, 1.5), Qt::AlignHCenter | Qt::AlignTop, "V");
    p.setPen(QColor(0x91, 0x60, 0x2F));
    p.drawText(letter, Qt::AlignHCenter | Qt::AlignTop, "V");
    p.restore();
}
