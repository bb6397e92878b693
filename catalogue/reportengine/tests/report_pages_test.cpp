// Placing bands on pages: page breaks with headers and footers, page numbers,
// texts with fields, wrapped texts that make their band grow, empty reports.
#include "list_connection.h"
#include "project_file.h"
#include "report_pages.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const char* const kList = R"RAV(
report List
  data Rows
  page 100 100
  margins 10 10 10 10
  band title 10
    text 0 0 80 8 "Seznam: {Name} (%n)"
  band header 5
    text 0 0 80 5 "Hlavička"
  band detail 10
    field 0 0 20 10 Name
    text 20 0 60 10 "{Note} #%r" wrap
  band footer 6
    text 0 0 80 6 "Strana %p z %P"
  band summary 8
    text 0 0 80 8 "Konec %n"
  band empty 8
    text 0 0 80 8 "Nic"
end
)RAV";

ListConnection rows(int count, const QString& note = "krátká")
{
    ListConnection data;
    for (int i = 0; i < count; ++i)
        data.rows.append({{"Name", QString("Řádek %1").arg(i + 1)}, {"Note", note}});
    return data;
}

QStringList texts(const Page& page)
{
    QStringList out;
    for (const PageItem& item : page.items)
        out << item.text;
    return out;
}

RenderedReport run(ListConnection& data)
{
    const Project project = parseProject(kList, "/x/p.rav");
    return renderReport(project.layouts["List"], data, "/x", QDate(2024, 3, 5));
}

} // namespace

TEST(ReportPages, BreaksPagesWithHeadersFootersAndPageNumbers)
{
    // Body: y 10 to 84 (footer at 84); title 10 + header 5 on page 1 leave
    // room for 5 rows of 10 mm, later pages (header only) for 6.
    ListConnection data = rows(13);
    const RenderedReport r = run(data);
    ASSERT_EQ(r.pages.size(), 3);
    EXPECT_EQ(texts(r.pages[0]).first(), "Seznam: Řádek 1 (13)");
    const int perPage[] = {5, 6, 2};
    for (int p = 0; p < 3; ++p) {
        const QStringList t = texts(r.pages[p]);
        EXPECT_EQ(t.filter("Řádek").size() - (p == 0 ? 1 : 0), perPage[p]) << p;
        EXPECT_EQ(t.count("Hlavička"), 1);
        EXPECT_TRUE(t.contains(QString("Strana %1 z 3").arg(p + 1))) << t.join('|').toStdString();
        // The footer stands at the bottom of the body, below every row.
        EXPECT_DOUBLE_EQ(r.pages[p].items.last().rect.top(), 84);
    }
    EXPECT_TRUE(texts(r.pages[2]).contains("Konec 13"));
    EXPECT_TRUE(texts(r.pages[1]).contains("krátká #6"));
}

TEST(ReportPages, WrappedTextGrowsItsBandSoNothingOverlaps)
{
    ListConnection data = rows(3);
    data.rows[1]["Note"] = QString("Dlouhá poznámka, která se do jednoho řádku nevejde. ").repeated(4);
    const RenderedReport r = run(data);
    QList<QRectF> notes;
    QFont font;
    for (const PageItem& item : r.pages[0].items)
        if (item.wrap) {
            notes << item.rect;
            font = item.font;
        }
    ASSERT_EQ(notes.size(), 3);
    EXPECT_DOUBLE_EQ(notes[1].top() - notes[0].top(), 10);  // a short note keeps the band's height
    const double needed = wrappedHeight(data.rows[1]["Note"] + " #2", font, 60);
    EXPECT_GT(notes[1].height(), 15);
    EXPECT_GE(notes[1].height(), needed - 0.01);
    EXPECT_GE(notes[2].top(), notes[1].bottom() - 1e-9);
}

TEST(ReportPages, AnEmptyRowSetShowsTheEmptyBand)
{
    ListConnection data;
    const RenderedReport r = run(data);
    ASSERT_EQ(r.pages.size(), 1);
    const QStringList t = texts(r.pages[0]);
    EXPECT_EQ(t.first(), "Seznam:  (0)");
    EXPECT_TRUE(t.contains("Nic"));
    EXPECT_TRUE(t.contains("Konec 0"));
    EXPECT_TRUE(t.contains("Strana 1 z 1"));
}

TEST(ReportPages, PicturesComeFromTheProjectFolder)
{
    QTemporaryDir dir;
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    const Project p = parseProject("report P\n band detail 5\n  picture 0 0 5 5 \"logo.png\"\n"
                                   "  picture 0 0 5 5 \"none.png\"\nend\n", dir.filePath("p.rav"));
    Layout layout = p.layouts["P"];
    ListConnection data = rows(1);
    try {
        renderReport(layout, data, dir.path());
        ADD_FAILURE() << "a missing picture was accepted";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains("none.png"));
    }
    layout.bands[0].elements.removeLast();
    const RenderedReport r = renderReport(layout, data, dir.path());
    EXPECT_EQ(r.pages[0].items[0].picture.pixelColor(1, 1), QColor(Qt::red));
}

TEST(ReportPages, FittedTextShrinksIntoItsBoxAndKeepsTheBand)
{
    const Project p = parseProject("report P\n font \"DejaVu Sans\" 12\n band detail 20\n"
                                   "  field 0 0 40 10 Title fit\nend\n", "/x/p.rav");
    ListConnection data;
    data.rows = {{{"Title", "Krátký"}},
                 {{"Title", QString("Velmi dlouhý název, který se do rámečku nevejde. ").repeated(3)}}};
    const RenderedReport r = renderReport(p.layouts["P"], data, "/x");
    ASSERT_EQ(r.pages[0].items.size(), 2);
    const PageItem& shortOne = r.pages[0].items[0];
    const PageItem& longOne = r.pages[0].items[1];
    EXPECT_EQ(shortOne.font.pointSizeF(), 12);
    EXPECT_LT(longOne.font.pointSizeF(), 12);
    EXPECT_LE(wrappedHeight(longOne.text, longOne.font, 40), 10.5);
    EXPECT_DOUBLE_EQ(longOne.rect.top() - shortOne.rect.top(), 20);
}
