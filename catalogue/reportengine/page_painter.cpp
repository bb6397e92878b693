// SPDX-License-Identifier: GPL-2.0-or-later
// Page drawing shared by the printer, PDF and preview outputs.
#include "page_painter.h"

#include "line_painter.h"
#include "pdf_heap.h"
#include "pdf_output.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace report {
namespace {

QRectF scaled(const QRectF& r, double dotsPerMm)
{
    return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
}

// Lines already broken: each one drawn on its own at its place. The painter's
// state is set, not saved and restored: a PDF writer repeats every restored
// pen and brush in the page's content, which then costs space and time.
void paintText(QPainter& painter, const PageItem& item, double dotsPerMm)
{
    painter.setFont(item.font);
    painter.setPen(item.colour);
    QRectF box = scaled(item.rect, dotsPerMm);
    const QTransform unrotated = painter.transform();
    if (item.rotation) {
        const QPointF centre = box.center();
        painter.translate(centre);
        painter.rotate(item.rotation == 90 ? -90 : 90);
        box = QRectF(QPointF(-box.height() / 2, -box.width() / 2), box.size().transposed());
    }
    const double line = item.lineHeight * dotsPerMm;
    double top = box.top();
    if (item.centred)
        top += (box.height() - line * item.lines.size()) / 2;
    for (const QString& text : item.lines) {
        drawTextLine(painter, QRectF(box.left(), top, box.width(), line), item.align, text);
        top += line;
    }
    if (item.rotation)
        painter.setTransform(unrotated);
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        const QRectF r = scaled(item.rect, dotsPerMm);
        const QPen pen = item.penWidth > 0 ? QPen(item.penColour, item.penWidth * dotsPerMm) : QPen(Qt::NoPen);
        switch (item.kind) {
        case Element::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Element::Kind::Box:
            painter.setPen(pen);
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            break;
        case Element::Kind::Picture:
            painter.drawImage(r, item.picture);
            break;
        case Element::Kind::Text:
        case Element::Kind::Field:
            paintText(painter, item, dotsPerMm);
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const Page& page, const QSizeF& pageSize, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(pageSize.width() * dotsPerMm), qRound(pageSize.height() * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerMm);
    return image;
}

bool printReport(QPrinter& printer, ReportDocument& document, const PageProgress& progress)
{
    // Printing to a PDF file gives the same pages through the report's own
    // PDF output: many times faster, and nothing left behind when stopped.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfFile(printer.outputFileName(), document, printer.docName(), progress);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(document.pageSize(), QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF()));
    document.countPages();
    keepHeapForPdfPages();  // printers get PDF pages too
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Tiskárnu nelze otevřít."));
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < document.countedPages(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(painter, document.page(i), dotsPerMm);
        if (progress && !progress(i + 1)) {
            printer.abort();
            painter.end();
            return false;
        }
    }
    painter.end();
    return true;
}

} // namespace report
