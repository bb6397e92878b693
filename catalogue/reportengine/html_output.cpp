// HTML writer: absolutely placed elements in millimetres and points.
#include "html_output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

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
    css += item.wrap ? "white-space:pre-wrap;" : item.fit ? "white-space:pre-wrap;display:flex;align-items:center;"
                                                          : "white-space:pre;display:flex;align-items:center;";
    if (!item.wrap && (item.align & (Qt::AlignHCenter | Qt::AlignRight)))
        css += item.align & Qt::AlignRight ? "justify-content:flex-end;" : "justify-content:center;";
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
            .arg(textStyle(item), item.text.toHtmlEscaped());
    }
}

} // namespace

void writeHtml(QIODevice& out, const RenderedReport& report, const QString& title)
{
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\nbody{background:#808080;margin:0;padding:8mm 0;}\n"
                       ".page{position:relative;background:#fff;margin:0 auto 8mm;overflow:hidden;"
                       "width:%2;height:%3;}\n.page>*{position:absolute;box-sizing:border-box;margin:0;}\n"
                       ".text{overflow:visible;line-height:1.17;}\n"
                       "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always;}}\n"
                       "</style>\n</head>\n<body>\n")
                       .arg(title.toHtmlEscaped(), mm(report.pageSize.width()), mm(report.pageSize.height()));
    for (int i = 0; i < report.pages.size(); ++i) {
        html += QStringLiteral("<div class=\"page\" id=\"page%1\">\n").arg(i + 1);
        for (const PageItem& item : report.pages[i].items)
            html += itemHtml(item);
        html += "</div>\n";
    }
    html += "</body>\n</html>\n";
    const QByteArray bytes = html.toUtf8();
    if (out.write(bytes) != bytes.size())
        throw ReportError(QStringLiteral("Chyba zápisu: %1").arg(out.errorString()));
}

void writeHtmlFile(const QString& path, const RenderedReport& report, const QString& title)
{
    QFile file(path);
    const QString name = QFileInfo(path).absoluteFilePath();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("Soubor „%1“ nelze vytvořit: %2").arg(name, file.errorString()));
    try {
        writeHtml(file, report, title);
        if (!file.flush())
            throw ReportError(QStringLiteral("Chyba zápisu: %1").arg(file.errorString()));
    } catch (const ReportError& error) {
        throw ReportError(QStringLiteral("Soubor „%1“: %2").arg(name, error.message()));
    }
}

} // namespace report
