// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf_page_content.h"

#include "pdf_file.h"
#include "pdf_fonts.h"

#include <QTransform>

namespace report {
namespace {

void appendNumbers(QByteArray& out, std::initializer_list<double> values)
{
    for (double v : values)
        appendNumber(out, v);
}

void appendColour(QByteArray& out, QRgb rgb, const char* op)
{
    appendNumbers(out, {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0});
    out += op;
    out += '\n';
}

// The rows of `image` as 8-bit samples without padding: RGB and, when the
// image has an alpha channel, its alpha apart.
std::pair<QByteArray, QByteArray> samples(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray colours, alpha;
    for (int y = 0; y < rgb.height(); ++y)
        colours.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    if (image.hasAlphaChannel()) {
        const QImage a = image.convertToFormat(QImage::Format_Alpha8);
        for (int y = 0; y < a.height(); ++y)
            alpha.append(reinterpret_cast<const char*>(a.constScanLine(y)), a.width());
    }
    return {colours, alpha};
}

} // namespace

QByteArray PdfPageContent::content(const Page& page, double heightMm)
{
    // Millimetres, y downwards; square caps and bevelled joins as QPen draws.
    out_.clear();
    state_ = {};
    appendNumbers(out_, {kPdfPointsPerMm, 0, 0, -kPdfPointsPerMm, 0, heightMm * kPdfPointsPerMm});
    out_ += "cm\n2 J 2 j\n";
    for (const PageItem& item : page.items) {
        const QRectF& r = item.rect;
        switch (item.kind) {
        case Element::Kind::Line:
            if (item.penWidth > 0) {
                setStroke(item.penColour, item.penWidth);
                appendNumbers(out_, {r.left(), r.top()});
                out_ += "m ";
                appendNumbers(out_, {r.right(), r.bottom()});
                out_ += "l S\n";
            }
            break;
        case Element::Kind::Box: {
            const bool filled = item.fill.isValid(), stroked = item.penWidth > 0;
            if (!filled && !stroked)
                break;
            if (filled)
                setFill(item.fill);
            if (stroked)
                setStroke(item.penColour, item.penWidth);
            appendNumbers(out_, {r.x(), r.y(), r.width(), r.height()});
            out_ += filled ? (stroked ? "re B\n" : "re f\n") : "re S\n";
            break;
        }
        case Element::Kind::Picture:
            addPicture(item);
            break;
        case Element::Kind::Text:
        case Element::Kind::Field:
            addText(item);
            break;
        }
    }
    return out_;
}

void PdfPageContent::setFill(const QColor& colour)
{
    if (colour.rgb() != state_.fill) {
        state_.fill = colour.rgb();
        appendColour(out_, state_.fill, "rg");
    }
}

void PdfPageContent::setStroke(const QColor& colour, double width)
{
    if (colour.rgb() != state_.stroke) {
        state_.stroke = colour.rgb();
        appendColour(out_, state_.stroke, "RG");
    }
    if (width != state_.lineWidth) {
        state_.lineWidth = width;
        appendNumber(out_, width);
        out_ += "w\n";
    }
}

// Each line as QPainter::drawText(box, align | AlignVCenter, line) puts it.
void PdfPageContent::addText(const PageItem& item)
{
    const double points = item.font.pointSizeF() > 0 ? item.font.pointSizeF() : item.font.pixelSize() * 0.75;
    const double size = points / kPdfPointsPerMm;
    QRectF box = item.rect;
    QTransform place;
    if (item.rotation) {
        place = QTransform().rotate(item.rotation == 90 ? -90 : 90)
                * QTransform::fromTranslate(box.center().x(), box.center().y());
        box = QRectF(QPointF(-box.height() / 2, -box.width() / 2), box.size().transposed());
    }
    double top = box.top();
    if (item.centred)
        top += (box.height() - item.lineHeight * item.lines.size()) / 2;
    setFill(item.colour);
    bool inText = false;
    int font = -1;
    bool stroked = false;
    for (const QString& line : item.lines) {
        const ShapedText& shaped = fonts_.shape(item.font, line);
        const double width = shaped.width * size;
        double left = box.left();
        if (item.align & Qt::AlignRight)
            left += box.width() - width;
        else if (item.align & Qt::AlignHCenter)
            left += (box.width() - width) / 2;
        const double baseline =
            top + (item.lineHeight - (shaped.ascent + shaped.descent) * size) / 2 + shaped.ascent * size;
        int span = -1;
        for (const ShapedText::Run& run : shaped.runs) {
            const bool outlines = run.font < 0;
            if (run.span != span && span >= 0) {
                out_ += "EMC\n";
                span = -1;
            }
            if (outlines && inText) {
                out_ += "ET\n";
                inText = false;
            } else if (!outlines && !inText) {
                out_ += "BT\n";
                inText = true;
                font = -1;
            }
            if (run.span != span) {
                span = run.span;
                out_ += "/Span << /ActualText " + pdfText(shaped.actualTexts[span]) + " >> BDC\n";
            }
            // FreeType's synthetic bold also moves the outline up and right by half its widening.
            const QTransform origin = QTransform::fromTranslate(left + (run.x + run.bolder / 2) * size,
                                                                baseline - (run.y + run.bolder / 2) * size)
                                      * place;
            if (outlines) {
                if (run.bolder > 0)
                    setStroke(item.colour, state_.lineWidth);
                // Font units are a thousandth of a millimetre or less: six decimals.
                const QTransform m = QTransform::fromScale(size * run.unit, -size * run.unit) * origin;
                out_ += "q ";
                for (double v : {m.m11(), m.m12(), m.m21(), m.m22()})
                    appendNumber(out_, v, 6);
                appendNumbers(out_, {m.dx(), m.dy()});
                out_ += "cm\n";
                if (run.bolder > 0) {
                    appendNumber(out_, run.bolder / run.unit);
                    out_ += "w\n";
                }
                out_ += run.shown + "Q\n";
                continue;
            }
            // Synthetic bold: the outlines filled and stroked with a line as wide as they grow.
            if (run.bolder > 0) {
                setStroke(item.colour, run.bolder * size);
                if (!stroked)
                    out_ += "2 Tr\n";
                stroked = true;
            } else if (stroked) {
                out_ += "0 Tr\n";
                stroked = false;
            }
            const QTransform m = QTransform(1, 0, 0, -1, 0, 0) * origin;
            appendNumbers(out_, {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
            out_ += "Tm\n";
            if (run.font != font) {
                font = run.font;
                out_ += "/F" + QByteArray::number(font) + ' ';
                appendNumber(out_, size);
                out_ += "Tf\n";
            }
            out_ += run.shown;
            out_ += " TJ\n";
        }
        if (span >= 0)
            out_ += "EMC\n";
        top += item.lineHeight;
    }
    if (stroked)
        out_ += "0 Tr\n";
    if (inText)
        out_ += "ET\n";
}

void PdfPageContent::addPicture(const PageItem& item)
{
    if (item.picture.isNull())
        return;
    auto found = pictureByImage_.constFind(item.picture.cacheKey());
    if (found == pictureByImage_.constEnd()) {
        const auto [colours, alpha] = samples(item.picture);
        const QByteArray size = "/Width " + QByteArray::number(item.picture.width()) + " /Height "
                                + QByteArray::number(item.picture.height()) + " /BitsPerComponent 8";
        const int id = file_.reserve();
        QByteArray mask;
        if (!alpha.isEmpty()) {
            const int maskId = file_.reserve();
            file_.writeStream(maskId, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray " + size, alpha);
            mask = " /SMask " + QByteArray::number(maskId) + " 0 R";
        }
        file_.writeStream(id, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB " + size + mask, colours);
        const int number = int(pictureByImage_.size());
        pictures_ += "/Im" + QByteArray::number(number) + ' ' + QByteArray::number(id) + " 0 R ";
        found = pictureByImage_.insert(item.picture.cacheKey(), number);
    }
    const QRectF& r = item.rect;
    out_ += "q ";
    appendNumbers(out_, {r.width(), 0, 0, -r.height(), r.x(), r.bottom()});
    out_ += "cm /Im" + QByteArray::number(*found) + " Do Q\n";
}

} // namespace report
