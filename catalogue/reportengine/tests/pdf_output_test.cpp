// SPDX-License-Identifier: GPL-2.0-or-later
// The PDF file output read back by poppler's tools: the text as written, with
// Czech letters, kerned pairs and letters other outputs join into ligatures;
// embedded fonts, TrueType and CFF (Cantarell); the cross-reference table;
// and pages that look as the painter draws them, rotated texts and pictures
// included.
#include "pdf_output.h"
#include "list_connection.h"
#include "pdf_readers.h"
#include "project_file.h"
#include "report_document.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const char* const kSheetProject = R"(report Sheet
  data Rows
  page 148 105
  margins 6 6 6 6
  font "DejaVu Sans" 9
  band title 22
    box 0 0 136 10 fill=#dce6f0 width=0.3 color=#2f6091
    text 2 1 100 8 "Seznam filmů – Žluťoučký kůň" size=14 bold color=#2f6091
    text 100 1 34 8 "AVATAR Wanda" size=8 italic align=right
    line 0 12 136 12 width=0.5 color=#808080
    picture 120 13 8 8 "mark.png"
    text 0 13 60 8 "Příliš úpěl ďábelské ódy" align=center
    text 62 13 56 8 "Šťastný kůň AV" font=Cantarell size=11 align=center
  band detail 16
    text 0 0 8 16 "Film {Number}" bold rotate=90 align=center
    text 128 0 8 16 "Film {Number}" rotate=270 align=center
    field 10 0 116 16 Note wrap
  band footer 5
    text 0 0 136 5 "Strana %p z %P" size=7 align=right
end
)";

class PdfOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!runTool("pdftotext", {"-v"}))
            GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm) are not installed";
        QImage mark(16, 16, QImage::Format_ARGB32);
        mark.fill(Qt::transparent);
        QPainter(&mark).fillRect(4, 4, 8, 8, QColor(200, 30, 30));
        ASSERT_TRUE(mark.save(dir_.filePath("mark.png")));
        project_ = parseProject(kSheetProject, dir_.filePath("sheet.rav"));
        const QStringList notes = {"Fialový film o fiktivní fi\tfirmě", QString("Dlouhátextbezmezer").repeated(12),
                                   "Tři oříšky pro Popelku\nVelký flám"};
        for (int i = 0; i < 9; ++i)
            data_.table.append({{"Number", QString::number(i + 1)}, {"Note", notes[i % notes.size()]}});
        document_ = std::make_unique<ReportDocument>(project_.layouts.first(), data_, dir_.path(), QDate(2026, 3, 4));
        pdf_ = dir_.filePath("sheet.pdf");
        ASSERT_TRUE(writePdfFile(pdf_, *document_, "Tisk seznamu filmů"));
    }

    QTemporaryDir dir_;
    Project project_;
    ListConnection data_;
    std::unique_ptr<ReportDocument> document_;
    QString pdf_;
};

TEST_F(PdfOutput, TextReadsBackAsWrittenWithTheFontsEmbedded)
{
    QString errors;
    const QString text = runTool("pdftotext", {pdf_, "-"}, &errors).value_or("");
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    for (const QString expected : {"Seznam filmů – Žluťoučký kůň", "AVATAR Wanda", "Příliš úpěl ďábelské ódy",
                                   "Fialový film o fiktivní fi firmě", "Tři oříšky pro Popelku", "Velký flám"})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(QString(text).remove(QRegularExpression("\\s")).contains(QString("Dlouhátextbezmezer").repeated(12)));
    const int pages = document_->countedPages();
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(text.contains(QString("Strana %1 z %1").arg(pages)));

    const QString info = runTool("pdfinfo", {pdf_}).value_or("");
    EXPECT_TRUE(info.contains(QRegularExpression("Title: +Tisk seznamu filmů"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages: +%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +419.5\\d* x 297.6\\d* pts"))) << info.toStdString();

    const QStringList fonts = runTool("pdffonts", {pdf_}).value_or("").split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(fonts.size(), 4);  // book, bold, oblique and Cantarell
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression("^[A-Z]{6}\\+(DejaVuSans\\S* +CID TrueType|Cantarell-Regular +CID Type 0C)"
                                                     " +Identity-H +yes yes yes ")))
            << font.toStdString();
}

// Every object the cross-reference table lists begins where the table says.
TEST_F(PdfOutput, CrossReferenceTablePointsAtEveryObject)
{
    QFile file(pdf_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const QRegularExpressionMatch start =
        QRegularExpression("startxref\\n(\\d+)\\n%%EOF\\n$").match(QString::fromLatin1(pdf.right(40)));
    ASSERT_TRUE(start.hasMatch());
    const qsizetype xref = start.captured(1).toLongLong();
    const QRegularExpressionMatch head =
        QRegularExpression("^xref\\n0 (\\d+)\\n").match(QString::fromLatin1(pdf.mid(xref, 30)));
    ASSERT_TRUE(head.hasMatch());
    const int objects = head.captured(1).toInt();
    const qsizetype entries = xref + head.capturedLength(0);
    EXPECT_EQ(pdf.mid(entries, 20), "0000000000 65535 f \n");
    for (int id = 1; id < objects; ++id) {
        const QByteArray entry = pdf.mid(entries + id * 20, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n \n")) << id << ": " << entry.toStdString();
        EXPECT_TRUE(pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(id) + " 0 obj\n")) << id;
    }
    EXPECT_GT(objects, 2 * document_->countedPages());
}

TEST_F(PdfOutput, PagesLookAsThePainterDrawsThem)
{
    for (int page = 0; page < document_->countedPages(); ++page) {
        const PageLikeness likeness = comparePage(pdf_, *document_, page, dir_.path());
        EXPECT_TRUE(likeness.problem.isEmpty()) << "page " << page + 1 << ": " << likeness.problem.toStdString();
        EXPECT_GT(likeness.inked, 100) << "page " << page + 1;
        EXPECT_LE(likeness.different, likeness.inked / 200)
            << "page " << page + 1 << ": " << likeness.different << " of " << likeness.inked;
    }
}

} // namespace
