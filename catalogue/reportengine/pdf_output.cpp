// PDF through Qt's PDF writer, at 600 dots per inch, streamed page by page.
#include "pdf_output.h"

#include "page_painter.h"
#include "pdf_heap.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

bool writePdfFile(const QString& path, ReportDocument& document, const QString& title, const PageProgress& progress)
{
    const QString name = QFileInfo(path).absoluteFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Soubor „%1“ nelze vytvořit: %2").arg(name, file.errorString()));
    document.countPages();
    keepHeapForPdfPages();
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(document.pageSize(), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Soubor „%1“ nelze vytvořit.").arg(name));
        for (int i = 0; i < document.countedPages(); ++i) {
            if (i > 0)
                writer.newPage();
            paintPage(painter, document.page(i), writer.resolution() / 25.4);
            if (progress && !progress(i + 1))
                return false;  // the unfinished file is dropped with `file`
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(name, file.errorString()));
    return true;
}

} // namespace report
