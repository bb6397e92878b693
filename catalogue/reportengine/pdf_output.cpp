// SPDX-License-Identifier: GPL-2.0-or-later
// Pages streamed one by one into the file; the fonts, holding only the glyphs
// used, and the shared resources come last.
#include "pdf_output.h"

#include "pdf_file.h"
#include "pdf_fonts.h"
#include "pdf_page_content.h"
#include "whole_file_writer.h"

#include <QDateTime>
#include <QtConcurrent/QtConcurrentRun>

namespace report {
namespace {

QByteArray pdfDate(const QDateTime& time)
{
    const int offset = time.offsetFromUtc() / 60;
    return "(D:" + time.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + (offset < 0 ? '-' : '+')
           + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') + '\''
           + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + "')";
}

} // namespace

bool writePdfFile(const QString& path, ReportDocument& document, const QString& title, const PageProgress& progress)
{
    WholeFileWriter file(path);
    if (!file.open())
        throw ReportError(file.message());
    document.countPages();

    PdfFile pdf(file);
    PdfFonts fonts;
    PdfPageContent content(pdf, fonts);
    const int catalog = pdf.reserve(), pageTree = pdf.reserve(), resources = pdf.reserve(), info = pdf.reserve();
    const QSizeF size = document.pageSize();
    const QByteArray mediaBox = "[0 0 " + pdfNumber(size.width() * kPdfPointsPerMm) + ' '
                                + pdfNumber(size.height() * kPdfPointsPerMm) + ']';
    // Each page's content is compressed in the background while the next page
    // is laid out, and written when that page is done.
    QFuture<QByteArray> compressing;
    int compressingId = 0;
    const auto writeCompressed = [&] {
        if (compressing.isValid())
            pdf.writeStream(compressingId, {}, compressing.result(), "/FlateDecode");
    };
    QByteArray kids;
    for (int i = 0; i < document.countedPages(); ++i) {
        const int pageId = pdf.reserve(), contentId = pdf.reserve();
        QFuture<QByteArray> next = QtConcurrent::run(deflated, content.content(document.page(i), size.height()));
        writeCompressed();
        compressing = std::move(next);
        compressingId = contentId;
        pdf.writeObject(pageId, "<< /Type /Page /Parent " + QByteArray::number(pageTree) + " 0 R /MediaBox " + mediaBox
                                    + " /Resources " + QByteArray::number(resources) + " 0 R /Contents "
                                    + QByteArray::number(contentId) + " 0 R >>");
        kids += QByteArray::number(pageId) + " 0 R ";
        if (progress && !progress(i + 1))
            return false;  // the unfinished file is dropped with `file`
    }
    writeCompressed();
    const QByteArray fontEntries = fonts.write(pdf);
    pdf.writeObject(resources, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fontEntries + ">> /XObject << "
                                   + content.pictures() + ">> >>");
    pdf.writeObject(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count "
                                  + QByteArray::number(document.countedPages()) + " >>");
    pdf.writeObject(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pageTree) + " 0 R"
                                 + (fonts.wroteOpenType() ? " /Version /1.6" : "") + " >>");
    pdf.writeObject(info, "<< /Title " + pdfText(title) + " /CreationDate "
                              + pdfDate(QDateTime::currentDateTime()) + " >>");
    pdf.finish(catalog, info);
    if (!file.commit())
        throw ReportError(file.message());
    return true;
}

} // namespace report
