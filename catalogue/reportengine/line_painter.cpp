// SPDX-License-Identifier: GPL-2.0-or-later
// Shaping a text is most of the cost of drawing it. A line is laid out once
// per font, device resolution and text, and drawn from that layout at the
// place where QPainter::drawText would put it.
#include "line_painter.h"

#include "font_key.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>

namespace report {
namespace {

struct LaidLine {
    QTextLayout layout;
    double height = 0;   // of the line, without leading
    double advance = 0;  // with trailing blanks
};

// Enough for every text that repeats on a page; texts seen once are dropped
// with the rest when the cache fills.
constexpr int kKeptLines = 1024;

struct LineKey {
    FontKey font;
    int dpi;
    QString text;

    bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.dpi, key.text); }

const LaidLine& laidLine(const QFont& font, int dpi, const QString& text)
{
    // Never destroyed: fonts must not outlive the application object.
    static auto& kept = *new QHash<LineKey, std::shared_ptr<LaidLine>>;
    const LineKey key{FontKey(font), dpi, text};
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return **found;
    if (kept.size() >= kKeptLines)
        kept.clear();
    auto laid = std::make_shared<LaidLine>();
    laid->layout.setText(text);
    laid->layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    laid->layout.setTextOption(option);
    laid->layout.setCacheEnabled(true);
    laid->layout.beginLayout();
    QTextLine line = laid->layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid->layout.endLayout();
    laid->height = line.ascent() + line.descent();  // line.height() is rounded up
    laid->advance = line.horizontalAdvance();
    return **kept.insert(key, std::move(laid));
}

// Texts whose placement by QPainter::drawText depends on more than the line's
// size (blanks at the start of a right-aligned line, tabs, line feeds).
bool drawnAsIs(const QString& text, Qt::Alignment align)
{
    return (align & Qt::AlignRight && text.front().isSpace()) || text.contains(QLatin1Char('\t'))
           || text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator);
}

} // namespace

void drawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text)
{
    if (text.isEmpty())
        return;
    if (drawnAsIs(text, align)) {
        painter.drawText(box, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine
                                  | Qt::TextDontClip, text);
        return;
    }
    const LaidLine& laid = laidLine(painter.font(), painter.device()->logicalDpiY(), text);
    double x = 0;
    if (align & Qt::AlignRight)
        x = box.width() - laid.advance;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - laid.advance) / 2;
    laid.layout.lineAt(0).draw(&painter, QPointF(box.x() + x, box.y() + (box.height() - laid.height) / 2));
}

} // namespace report
