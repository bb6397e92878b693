// Page drawing shared by the printer, PDF and preview outputs.
#include "page_painter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace report {

void paintPage(QPainter& painter, const Page& page, double dotsPerMm)
{
    const auto px = [dotsPerMm](const QRectF& r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        const QRectF r = px(item.rect);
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
            painter.setFont(item.font);
            painter.setPen(item.colour);
            painter.drawText(r, int(item.align | (item.wrap ? Qt::AlignTop : Qt::AlignVCenter))
                                    | (item.wrap || item.fit ? Qt::TextWordWrap : Qt::TextSingleLine),
                             item.text);
            break;
        }
    }
    painter.restore();
}

QImage pageImage(const RenderedReport& report, int pageIndex, double dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(report.pageSize.width() * dotsPerMm), qRound(report.pageSize.height() * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, report.pages.value(pageIndex), dotsPerMm);
    return image;
}

void printReport(QPrinter& printer, const RenderedReport& report, const std::function<void(int page)>& pageDone)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(report.pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF()));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Tiskárnu nelze otevřít."));
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(painter, report.pages[i], dotsPerMm);
        if (pageDone)
            pageDone(i + 1);
    }
    painter.end();
}

} // namespace report
