// The PDF output over a table of texts and fonts: every text reads back as
// typed in poppler and in mupdf, every page renders as the painter draws it,
// every font is embedded as a subset with a Unicode map, and qpdf finds the
// file sound. The texts: Czech composed and decomposed, letters fonts join
// into ligatures, emoji no font has (all drawn as the missing glyph), Hebrew,
// Arabic and Devanagari (shaped, right to left where they read so), a soft
// hyphen (not drawn), each also bold. The fonts: kerning in "kern" (DejaVu
// Sans) or in GPOS only (Noto Sans), CFF outlines (Cantarell), and a family
// without bold, which Qt draws bold by widening the outlines.
#include "list_connection.h"
#include "pdf_output.h"
#include "pdf_readers.h"
#include "project_file.h"
#include "report_document.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const QStringList kTexts = {
    "Žluťoučký kůň úpěl ďábelské ódy",
    QString("Žluťoučký kůň úpěl ďábelské ódy").normalized(QString::NormalizationForm_D),
    "Fialový film o fiktivní firmě, 12 filmů",
    "Tři emoji: 🦀🧪🫠",
    "שלום עולם",
    "مرحبا بالعالم",
    "नमस्ते दुनिया",
    QString("Ťuk") + QChar(0x00ad) + "ťuk",
};

// One page with each text on a line of its own, then each text bold.
QString project(const QString& family)
{
    QString layout = "report Texts\n  data Rows\n  page 210 175\n  margins 8 8 8 8\n  font \"" + family
                     + "\" 12\n  band detail 150\n";
    for (qsizetype i = 0; i < kTexts.size() * 2; ++i)
        layout += QString("    text 0 %1 194 8 \"%2\"%3\n")
                      .arg(i * 9)
                      .arg(kTexts[i % kTexts.size()])
                      .arg(i < kTexts.size() ? "" : " bold");
    return layout + "end\n";
}

class PdfText : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(PdfText, ReadsBackAsTypedAndLooksAsThePainterDrawsIt)
{
    for (const char* tool : {"pdftotext", "pdftoppm", "pdffonts", "mutool", "qpdf"})
        if (!runTool(tool, {"--version"}) && !runTool(tool, {"-v"}))
            GTEST_SKIP() << tool << " is not installed (poppler-utils, mupdf-tools, qpdf)";
    const QString family = GetParam();
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << "font " << family.toStdString() << " is not installed";
    QTemporaryDir dir;
    const Project parsed = parseProject(project(family), dir.filePath("texts.rav"));
    ListConnection data;
    data.table.append(QMap<QString, QString>());
    ReportDocument document(parsed.layouts.first(), data, dir.path(), QDate(2026, 3, 4));
    const QString pdf = dir.filePath("texts.pdf");
    ASSERT_TRUE(writePdfFile(pdf, document, "Texty"));

    const QStringList typed = kTexts + kTexts;
    for (const auto& [reader, text] : {std::pair("pdftotext", popplerText(pdf)), std::pair("mutool", mupdfText(pdf))}) {
        EXPECT_EQ(text.size(), typed.size()) << reader;
        for (qsizetype i = 0; i < std::min(text.size(), typed.size()); ++i)
            EXPECT_EQ(text[i].toStdString(), typed[i].toStdString()) << reader << ", line " << i + 1;
    }

    ASSERT_EQ(document.countedPages(), 1);
    const PageLikeness likeness = comparePage(pdf, document, 0, dir.path());
    EXPECT_TRUE(likeness.problem.isEmpty()) << likeness.problem.toStdString();
    EXPECT_GT(likeness.inked, 1000);
    EXPECT_LE(likeness.different, likeness.inked / 200) << likeness.different << " of " << likeness.inked;

    const QStringList fonts = runTool("pdffonts", {pdf}).value_or("").split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(fonts.size(), 3);  // the family's faces and those of the scripts it lacks
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression("^[A-Z]{6}\\+\\S+ +CID (TrueType|Type 0C) +Identity-H +yes yes yes ")))
            << font.toStdString();
    QString errors;
    const QString check = runTool("qpdf", {"--check", pdf}, &errors).value_or("");
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors found")) << check.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fonts, PdfText, ::testing::Values("DejaVu Sans", "Noto Sans", "Cantarell", "DejaVu Math TeX Gyre"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString(info.param).remove(' ').toStdString();
                         });
