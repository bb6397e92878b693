// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf_readers.h"

#include "page_painter.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

// Runs external PDF programs and reduces their results to what a test can compare: trimmed lines
// of text, or counts of inked and differing cells for a page. The programs are all started through
// runTool(). The two text readers turn its missing result into an empty list, while comparePage()
// reports it in the problem text.
std::optional<QString> runTool(const QString& tool, const QStringList& arguments, QString* errors)
{
    QProcess process;
    process.start(tool, arguments);
    // A failed start, a crash or a run of over 60 seconds gives nothing; a non-zero exit code
    // still returns the output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {

QStringList lines(const QString& text)
{
    QStringList found;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            found << line.trimmed();
    return found;
}

} // namespace

QStringList popplerText(const QString& pdf)
{
    // pdftotext puts a right-to-left line between the embedding marks U+202B
    // and U+202C, which are not the file's text.
    static const QRegularExpression kEmbedding(QStringLiteral("[\\x{202a}-\\x{202e}]"));
    return lines(runTool("pdftotext", {pdf, "-"}).value_or("").remove(kEmbedding));
}

QStringList mupdfText(const QString& pdf)
{
    return lines(runTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdf}).value_or(""));
}

PageLikeness comparePage(const QString& pdf, report::ReportDocument& document, int page, const QString& workDir)
{
    const QString prefix = QDir(workDir).filePath(QString("page%1").arg(page + 1));
    const QString number = QString::number(page + 1);
    // pdftoppm counts pages from 1, the document from 0. With -singlefile no page number is added
    // to the name, so the picture is found at prefix + ".png".
    if (!runTool("pdftoppm", {"-r", "288", "-f", number, "-l", number, "-singlefile", "-png", pdf, prefix}))
        return {0, 0, "pdftoppm failed"};
    QImage rendered = QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
    QImage painted =
        report::pageImage(document.page(page), document.pageSize(), 288).convertToFormat(QImage::Format_Grayscale8);
    // The two round the page's size in pixels each their own way.
    const QSize apart = rendered.size() - painted.size();
    if (std::abs(apart.width()) > 1 || std::abs(apart.height()) > 1)
        return {0, 0, "page sizes differ"};
    // Both pictures are cut to their shared size, so that scaling shrinks them equally and the
    // cells stay aligned. An eighth of 288 dpi is 36, which makes a cell about 0.7 mm wide.
    const QRect common(QPoint(0, 0), rendered.size().boundedTo(painted.size()));
    const QSize small = common.size() / 8;
    const QImage a = rendered.copy(common).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = painted.copy(common).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PageLikeness likeness;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const int pa = a.constScanLine(y)[x], pb = b.constScanLine(y)[x];
            // Grey runs from 0 for black to 255 for white. Cells of 255 and 200 count as inked and
            // different, 225 and 235 as inked only. Two values more than 40 apart cannot both
            // reach 230, so different never exceeds inked.
            likeness.inked += pa < 230 || pb < 230;
            likeness.different += std::abs(pa - pb) > 40;
        }
    return likeness;
}
