// SPDX-License-Identifier: GPL-2.0-or-later
// HTML writer: absolutely placed elements in millimetres and points.
#include "html_output.h"

#include "whole_file_writer.h"

#include <QBuffer>

namespace report {
namespace {

QString mm(double value) { return QString::number(value, 'f', 2) + "mm"; }

QString box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}

QString textStyle(const PageItem& item)
{
    QString css = box(item.rect);
    css += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
               .arg(item.font.family().toHtmlEscaped(), QString::number(item.font.pointSizeF()), item.colour.name());
    if (item.font.bold())
        css += "font-weight:bold;";
    if (item.font.italic())
        css += "font-style:italic;";
    if (item.align & Qt::AlignHCenter)
        css += "text-align:center;";
    else if (item.align & Qt::AlignRight)
        css += "text-align:right;";
    css += QStringLiteral("line-height:%1;white-space:pre;").arg(mm(item.lineHeight));
    if (item.centred)
        css += "display:flex;flex-direction:column;justify-content:center;";
    if (item.rotation)
        css += QStringLiteral("writing-mode:vertical-rl;transform:rotate(%1deg);")
                   .arg(item.rotation == 90 ? 180 : 0);
    return css;
}

QString itemHtml(const PageItem& item)
{
    switch (item.kind) {
    case Element::Kind::Line: {
        const QRectF r = item.rect.normalized();
        const bool horizontal = r.height() < r.width();
        const QString edge = horizontal ? "border-top" : "border-left";
        return QStringLiteral("<div class=\"line\" style=\"left:%1;top:%2;width:%3;height:%4;%5:%6 solid %7;\"></div>\n")
            .arg(mm(r.x()), mm(r.y()), mm(horizontal ? r.width() : 0), mm(horizontal ? 0 : r.height()), edge,
                 mm(item.penWidth), item.penColour.name());
    }
    case Element::Kind::Box:
        return QStringLiteral("<div class=\"box\" style=\"%1border:%2 solid %3;%4\"></div>\n")
            .arg(box(item.rect), mm(item.penWidth), item.penColour.name(),
                 item.fill.isValid() ? "background:" + item.fill.name() + ";" : QString());
    case Element::Kind::Picture: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.picture.save(&buffer, "PNG");
        return QStringLiteral("<img style=\"%1\" src=\"data:image/png;base64,%2\" alt=\"\">\n")
            .arg(box(item.rect), QString::fromLatin1(png.toBase64()));
    }
    default:
        return QStringLiteral("<div class=\"text\" style=\"%1\">%2</div>\n")
            .arg(textStyle(item), item.text().toHtmlEscaped());
    }
}

void write(QIODevice& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("Chyba zápisu: %1").arg(out.errorString()));
}

} // namespace

bool writeHtml(QIODevice& out, ReportDocument& document, const QString& title, const PageProgress& progress)
{
    write(out, QStringLiteral(
                   "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                   "<style>\nbody{background:#808080;margin:0;padding:8mm 0;}\n"
                   ".page{position:relative;background:#fff;margin:0 auto 8mm;overflow:hidden;"
                   "width:%2;height:%3;}\n.page>*{position:absolute;box-sizing:border-box;margin:0;}\n"
                   ".text{overflow:visible;}\n"
                   "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always;}}\n"
                   "</style>\n</head>\n<body>\n")
                   .arg(title.toHtmlEscaped(), mm(document.pageSize().width()), mm(document.pageSize().height())));
    document.countPages();
    for (int i = 0; i < document.countedPages(); ++i) {
        QString html = QStringLiteral("<div class=\"page\" id=\"page%1\">\n").arg(i + 1);
        for (const PageItem& item : document.page(i).items)
            html += itemHtml(item);
        html += "</div>\n";
        write(out, html);
        if (progress && !progress(i + 1))
            return false;
    }
    write(out, QStringLiteral("</body>\n</html>\n"));
    return true;
}

bool writeHtmlFile(const QString& path, ReportDocument& document, const QString& title, const PageProgress& progress)
{
    WholeFileWriter file(path);
    if (!file.open())
        throw ReportError(file.message());
    bool complete = false;
    try {
        complete = writeHtml(file, document, title, progress);
    } catch (const ReportError&) {
        if (file.failure().isEmpty())
            throw;
        throw ReportError(file.message());
    }
    if (!complete)
        return false;  // the unfinished file is dropped with `file`
    if (!file.commit())
        throw ReportError(file.message());
    return true;
}

} // namespace report
