// PDF through Qt's PDF writer, at 600 dots per inch.
#include "pdf_output.h"

#include "page_painter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace report {

void writePdfFile(const QString& path, const RenderedReport& report, const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(report.pageSize, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Soubor „%1“ nelze vytvořit.").arg(QFileInfo(path).absoluteFilePath()));
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, report.pages[i], writer.resolution() / 25.4);
    }
    painter.end();
}

} // namespace report
