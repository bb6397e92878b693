// SPDX-License-Identifier: GPL-2.0-or-later
// Lines drawn from kept layouts land pixel for pixel where QPainter::drawText
// puts them, for every alignment, font and resolution, the first time and
// from the kept layout.
#include "line_painter.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace report;

namespace {

struct LineCase {
    const char* name;
    QString text;
    double points;
    bool bold;
    bool italic;
    Qt::Alignment align;
    QRectF box;  // in pixels at 96 dpi, scaled with the resolution
};

const LineCase kCases[] = {
    {"label", "Originální název:", 8.5, true, false, Qt::AlignLeft, {10, 10, 300, 20}},
    {"page number", "Strana 3 z 12", 7.5, false, false, Qt::AlignRight, {10, 40, 300, 15.5}},
    {"cover number", "CD 42", 30, true, false, Qt::AlignHCenter, {10, 60, 420, 47.3}},
    {"trailing blanks", "Ano   ", 9, false, false, Qt::AlignRight, {320, 10, 120, 17.4}},
    {"leading blanks", "   Ne", 9, false, false, Qt::AlignRight, {320, 30, 120, 17.4}},
    {"wider than its box", "Velmi dlouhý název, který se do rámečku nevejde", 9, false, true, Qt::AlignLeft,
     {320, 50, 60, 17}},
    {"centred, wider", "Žluťoučký kůň úpěl ďábelské ódy", 11, true, true, Qt::AlignHCenter, {440, 10, 90, 20}},
    {"empty", "", 9, false, false, Qt::AlignLeft, {440, 40, 90, 20}},
};

QImage drawn(int dpi, const LineCase& c, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    const double scale = dpi / 96.0;
    QImage image(qCeil(560 * scale), qCeil(120 * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font("DejaVu Sans");
    font.setPointSizeF(c.points);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.setPen(QColor(0x2f, 0x60, 0x91));
    const QRectF box(c.box.x() * scale, c.box.y() * scale, c.box.width() * scale, c.box.height() * scale);
    draw(painter, box);
    return image;
}

TEST(LinePainter, DrawsEachLineWhereQPainterDrawTextDoes)
{
    for (const int dpi : {96, 600, 96}) {  // 96 again: from the kept layouts
        for (const LineCase& c : kCases) {
            const QImage expected = drawn(dpi, c, [&](QPainter& p, const QRectF& box) {
                p.drawText(box, int(c.align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, c.text);
            });
            const QImage actual =
                drawn(dpi, c, [&](QPainter& p, const QRectF& box) { drawTextLine(p, box, c.align, c.text); });
            EXPECT_TRUE(actual == expected) << c.name << " at " << dpi << " dpi";
        }
    }
}

} // namespace
