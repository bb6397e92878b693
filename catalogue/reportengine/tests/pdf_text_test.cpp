// SPDX-License-Identifier: GPL-2.0-or-later
// The PDF output over a table of texts and fonts: every text reads back as
// typed in poppler and in mupdf, every page renders as the painter draws it,
// every font is embedded as a subset with a Unicode map, and qpdf finds the
// file sound. The texts: Czech composed and decomposed, letters fonts join
// into ligatures, emoji no font has (all drawn as the missing glyph), Hebrew,
// Arabic and Devanagari (shaped, right to left where they read so), Hebrew
// within a Czech line, a soft hyphen (not drawn), each also bold. The fonts: kerning in "kern" (DejaVu
// Sans) or in GPOS only (Noto Sans), CFF outlines (Cantarell) and CFF2 ones
// (made from Cantarell), and a family without bold, which Qt draws bold by
// widening the outlines. Then a face whose licence forbids embedding.
#include "list_connection.h"
#include "pdf_output.h"
#include "pdf_readers.h"
#include "project_file.h"
#include "report_document.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <hb.h>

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
    "Film שלום עולם, díl 2",
    QString("Ťuk") + QChar(0x00ad) + "ťuk",
};

// One page with each text on a line of its own, then each text bold.
QString project(const QString& family)
{
    QString layout = "report Texts\n  data Rows\n  page 210 195\n  margins 8 8 8 8\n  font \"" + family
                     + "\" 12\n  band detail 170\n";
    for (qsizetype i = 0; i < kTexts.size() * 2; ++i)
        layout += QString("    text 0 %1 194 8 \"%2\"%3\n")
                      .arg(i * 9)
                      .arg(kTexts[i % kTexts.size()])
                      .arg(i < kTexts.size() ? "" : " bold");
    return layout + "end\n";
}

class PdfText : public ::testing::TestWithParam<const char*> {};

bool readersInstalled(std::string& missing)
{
    for (const char* tool : {"pdftotext", "pdftoppm", "pdffonts", "mutool", "qpdf"})
        if (!runTool(tool, {"--version"}) && !runTool(tool, {"-v"})) {
            missing = std::string(tool) + " is not installed (poppler-utils, mupdf-tools, qpdf)";
            return false;
        }
    return true;
}

// A "name" table naming the family `family`, style Book.
QByteArray nameTable(const QString& family)
{
    const QStringList names = {family, "Book", family, QString(family).remove(' ')};
    const int ids[] = {1, 2, 4, 6};
    QByteArray table, strings;
    const auto put16 = [&table](int value) {
        table.append(char(value >> 8));
        table.append(char(value));
    };
    put16(0);
    put16(int(names.size()));
    put16(6 + 12 * int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        QByteArray utf16;
        for (QChar c : names[i])
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode()));
        for (int value : {3, 1, 0x409, ids[i], int(utf16.size()), int(strings.size())})
            put16(value);
        strings += utf16;
    }
    return table + strings;
}

// DejaVu Sans under another family name, with a licence (OS/2 fsType 2,
// restricted) that forbids embedding it.
QByteArray fontForbiddingEmbedding(const QString& family)
{
    const QRawFont raw = QRawFont::fromFont(QFont("DejaVu Sans"));
    hb_face_t* builder = hb_face_builder_create();
    const auto add = [builder](const char* tag, const QByteArray& table) {
        hb_blob_t* blob = hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        hb_face_builder_add_table(builder, hb_tag_from_string(tag, 4), blob);
        hb_blob_destroy(blob);
    };
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "cmap", "glyf", "loca", "post", "GDEF", "GSUB", "GPOS"})
        add(tag, raw.fontTable(tag));
    QByteArray os2 = raw.fontTable("OS/2");
    os2[8] = 0;
    os2[9] = 2;
    add("OS/2", os2);
    add("name", nameTable(family));
    hb_blob_t* blob = hb_face_reference_blob(builder);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    QByteArray font(data, int(length));
    hb_blob_destroy(blob);
    hb_face_destroy(builder);
    return font;
}

QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

// The texts in `family` read back by both readers, the page against the
// painter's, the fonts in pdffonts and qpdf's check of the file.
void checkTexts(const QString& family)
{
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
        EXPECT_TRUE(font.contains(QRegularExpression(
            "^[A-Z]{6}\\+\\S+ +CID (TrueType|Type 0C|Type 0C \\(OT\\)) +Identity-H +yes yes yes ")))
            << font.toStdString();
    QString errors;
    const QString check = runTool("qpdf", {"--check", pdf}, &errors).value_or("");
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors found")) << check.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
}

TEST_P(PdfText, ReadsBackAsTypedAndLooksAsThePainterDrawsIt)
{
    if (std::string missing; !readersInstalled(missing))
        GTEST_SKIP() << missing;
    const QString family = GetParam();
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << "font " << family.toStdString() << " is not installed";
    checkTexts(family);
}

// A face with CFF2 outlines (Cantarell's, converted by fontTools) goes in
// whole as an OpenType font program.
TEST(PdfTextCff2, ReadsBackAsTypedAndLooksAsThePainterDrawsIt)
{
    if (std::string missing; !readersInstalled(missing))
        GTEST_SKIP() << missing;
    const QString cantarell = runTool("fc-match", {"-f", "%{file}", "Cantarell:style=Regular"}).value_or("");
    if (!cantarell.endsWith(".otf"))
        GTEST_SKIP() << "Cantarell (fonts-cantarell) is not installed";
    QTemporaryDir dir;
    const QString font = dir.filePath("cff2.otf");
    const QString family = "Cantarell Dva";
    QString errors;
    if (!runTool("/usr/bin/python3", {MAKE_CFF2_FONT, cantarell, font, family}, &errors) || !QFile::exists(font))
        GTEST_SKIP() << "fontTools (python3-fonttools) cannot make a CFF2 font: " << errors.toStdString();
    const int id = QFontDatabase::addApplicationFont(font);
    ASSERT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{family});
    checkTexts(family);
    QFontDatabase::removeApplicationFont(id);
}

INSTANTIATE_TEST_SUITE_P(Fonts, PdfText, ::testing::Values("DejaVu Sans", "Noto Sans", "Cantarell", "DejaVu Math TeX Gyre"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return QString(info.param).remove(' ').toStdString();
                         });

// Such a face is drawn as the outlines of its glyphs: no font in the file, no
// text to copy, the page as the painter draws it, and a warning that says so.
TEST(PdfFontLicence, FaceForbiddingEmbeddingIsDrawnAsOutlinesAndSaidSo)
{
    if (std::string missing; !readersInstalled(missing))
        GTEST_SKIP() << missing;
    const QString family = "Zakazane Pismo";
    const int id = QFontDatabase::addApplicationFontFromData(fontForbiddingEmbedding(family));
    ASSERT_GE(id, 0);
    ASSERT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{family});
    QTemporaryDir dir;
    const Project parsed = parseProject("report Texts\n  data Rows\n  page 210 40\n  margins 8 8 8 8\n  font \""
                                            + family + "\" 14\n  band detail 20\n"
                                            "    text 0 0 194 9 \"Žluťoučký kůň AVATAR\"\n"
                                            "    text 0 10 194 9 \"Žluťoučký kůň AVATAR\" bold\nend\n",
                                        dir.filePath("texts.rav"));
    ListConnection data;
    data.table.append(QMap<QString, QString>());
    ReportDocument document(parsed.layouts.first(), data, dir.path(), QDate(2026, 3, 4));
    const QString pdf = dir.filePath("texts.pdf");
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const bool written = writePdfFile(pdf, document, "Texty");
    qInstallMessageHandler(previous);
    ASSERT_TRUE(written);

    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().contains("„" + family + "“ nedovoluje vložení")) << warnings.first().toStdString();
    EXPECT_EQ(runTool("pdffonts", {pdf}).value_or("").split('\n', Qt::SkipEmptyParts).size(), 2);  // the heading only
    EXPECT_TRUE(popplerText(pdf).isEmpty());
    const PageLikeness likeness = comparePage(pdf, document, 0, dir.path());
    EXPECT_GT(likeness.inked, 300);
    EXPECT_LE(likeness.different, likeness.inked / 200) << likeness.different << " of " << likeness.inked;
    QFontDatabase::removeApplicationFont(id);
}

} // namespace
