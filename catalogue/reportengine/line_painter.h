// SPDX-License-Identifier: GPL-2.0-or-later
// One line of text drawn in a box as QPainter::drawText(box, flags, text)
// draws it (single line, vertically centred, not clipped), with the layouts of
// texts that come again (labels, column heads, footers) kept between calls.
#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace report {

// Draws `text` with the painter's font and pen in `box`, aligned by the
// horizontal part of `align`.
void drawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text);

} // namespace report
