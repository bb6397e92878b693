// SPDX-License-Identifier: GPL-2.0-or-later
// Line breaking with QTextLayout on a 1200 dpi image device.
#include "text_lines.h"

#include "font_key.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <cmath>

namespace report {
namespace {

constexpr double kMeasureDpi = 1200;
const QString kEllipsis = QStringLiteral("…");

const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return image;
    }();
    return device;
}

// Metrics of every font of a report, made once: making them looks the font up.
const QFontMetricsF& metricsOf(const QFont& font)
{
    // Never destroyed: fonts must not outlive the application object.
    static auto& made = *new QHash<FontKey, QFontMetricsF>;
    const FontKey key(font);
    auto found = made.find(key);
    if (found == made.end())
        found = made.insert(key, QFontMetricsF(font, &measureDevice()));
    return *found;
}

double toMm(double pixels) { return pixels * 25.4 / kMeasureDpi; }
double toPixels(double mm) { return mm * kMeasureDpi / 25.4; }

// Lines of one paragraph (no line feed inside).
void breakParagraph(const QString& text, const QFont& font, double width, QStringList& out)
{
    if (text.isEmpty()) {
        out << QString();
        return;
    }
    // Most texts fit on one line: skip the layout for them.
    const QFontMetricsF& metrics = metricsOf(font);
    if (metrics.horizontalAdvance(text) <= toPixels(width)) {
        out << text;
        return;
    }
    QTextLayout layout(text, font, const_cast<QImage*>(&measureDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(toPixels(width));
        // A line too narrow for even one character still takes one.
        const int length = std::max(1, line.textLength());
        if (length != line.textLength())
            line.setNumColumns(length);
        out << text.mid(line.textStart(), length).trimmed();
    }
    layout.endLayout();
}

} // namespace

double lineHeight(const QFont& font) { return toMm(metricsOf(font).lineSpacing()); }

double textWidth(const QString& text, const QFont& font)
{
    return toMm(metricsOf(font).horizontalAdvance(text));
}

QStringList breakLines(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    for (const QString& paragraph : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        breakParagraph(paragraph, font, width, lines);
    return lines;
}

QString elide(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF& metrics = metricsOf(font);
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    if (metrics.horizontalAdvance(line) <= toPixels(width))
        return line;
    // Cut at the last character that leaves room for the ellipsis.
    const double room = toPixels(width) - metrics.horizontalAdvance(kEllipsis);
    int low = 0, high = int(line.size());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(line.left(mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    if (low > 0 && line[low - 1].isHighSurrogate())
        --low;
    // A number is cut before its first digit: the part left would read as another number.
    while (low > 0 && low < line.size() && line[low - 1].isDigit() && line[low].isDigit())
        --low;
    return line.left(low).trimmed() + kEllipsis;
}

QStringList cutLines(const QStringList& lines, const QFont& font, double width, double height)
{
    const int fit = std::max(1, int(std::floor(height / lineHeight(font) + 1e-6)));
    if (lines.size() <= fit)
        return lines;
    QStringList kept = lines.mid(0, fit);
    kept.last() = elide(kept.last() + kEllipsis, font, width);
    return kept;
}

FittedText fitText(const QString& text, QFont font, const QSizeF& box, double minPoints)
{
    for (;;) {
        QStringList lines = breakLines(text, font, box.width());
        const bool smallest = font.pointSizeF() <= minPoints + 1e-6;
        if (lines.size() * lineHeight(font) <= box.height() + 1e-6 || smallest)
            return {font, smallest ? cutLines(lines, font, box.width(), box.height()) : lines};
        font.setPointSizeF(std::max(minPoints, font.pointSizeF() - 0.5));
    }
}

} // namespace report
