// SPDX-License-Identifier: GPL-2.0-or-later
// Placing bands on pages: page breaks with headers and footers, page numbers,
// texts with fields, wrapped texts that make their band grow and go on over
// pages, texts cut with "…", pages laid out on demand, empty reports.
#include "list_connection.h"
#include "project_file.h"
#include "report_document.h"
#include "text_lines.h"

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
    text 0 9 80 1 "půjčeno {Lent}" when=Lent size=2
    text 0 9 80 1 "doma" unless=Lent size=2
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
        data.table.append({{"Name", QString("Řádek %1").arg(i + 1)}, {"Note", note}});
    return data;
}

QStringList texts(const Page& page)
{
    QStringList out;
    for (const PageItem& item : page.items)
        out << item.text();
    return out;
}

const Layout& listLayout()
{
    static const Project project = parseProject(kList, "/x/p.rav");
    return *project.layouts.constFind("List");
}

RenderedReport run(ListConnection& data)
{
    ReportDocument document(listLayout(), data, "/x", QDate(2024, 3, 5));
    return renderAll(document);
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
    data.table[1]["Note"] = QString("Dlouhá poznámka, která se do jednoho řádku nevejde. ").repeated(4);
    const RenderedReport r = run(data);
    QList<QRectF> notes;
    for (const PageItem& item : r.pages[0].items)
        if (!item.centred)
            notes << item.rect;
    ASSERT_EQ(notes.size(), 3);
    EXPECT_DOUBLE_EQ(notes[1].top() - notes[0].top(), 10);  // a short note keeps the band's height
    EXPECT_GT(notes[1].height(), 15);
    EXPECT_GE(notes[2].top(), notes[1].bottom() - 1e-9);
}

// A note far taller than a page goes on over the next pages, cut between
// lines: every line printed once, in order, none below the body's bottom (84),
// a long word broken inside itself, and the page numbers right after it.
TEST(ReportPages, ABandTallerThanAPageGoesOnOverTheNextPages)
{
    QStringList noteLines;
    for (int i = 1; i <= 120; ++i)
        noteLines << QString("řádek %1").arg(i);
    const QString word = QString("Nekonečnéslovo").repeated(20);
    ListConnection data = rows(3);
    data.table[1]["Note"] = noteLines.join('\n') + '\n' + word;
    const RenderedReport r = run(data);
    ASSERT_GT(r.pages.size(), 5);

    QStringList printed;
    for (int p = 0; p < r.pages.size(); ++p) {
        for (const PageItem& item : r.pages[p].items) {
            if (item.rect.top() < 84 - 1e-6) {
                EXPECT_LE(item.rect.bottom(), 84 + 1e-6) << "page " << p + 1 << ": " << item.text().toStdString();
            }
            if (!item.centred)
                printed += item.lines;
        }
        EXPECT_TRUE(texts(r.pages[p]).contains(QString("Strana %1 z %2").arg(p + 1).arg(r.pages.size())));
    }
    const QStringList second = printed.mid(1, 120);
    EXPECT_EQ(second, noteLines);
    // The long word: broken into pieces no wider than the 60 mm box, all of it kept.
    QString rejoined;
    for (int i = 121; i < printed.size() && !printed[i].startsWith("krátká"); ++i) {
        rejoined += printed[i];
        EXPECT_LE(textWidth(printed[i], r.pages[0].items[0].font), 60.01);
    }
    // " #2" may start a line of its own, losing the blank at the break.
    EXPECT_EQ(rejoined.remove(' ').toStdString(), (word + "#2").toStdString());
    EXPECT_TRUE(printed.endsWith("krátká #3"));
}

TEST(ReportPages, OneLineTextsEndWithAnEllipsisWhereTheirBoxCutsThem)
{
    const Project p = parseProject("report P\n font \"DejaVu Sans\" 10\n band detail 20\n"
                                   "  field 0 0 30 6 Title\n  field 0 6 40 10 Title fit minsize=8\nend\n",
                                   "/x/p.rav");
    ListConnection data;
    data.table = {{{"Title", "Krátký"}},
                  {{"Title", QString("Velmi dlouhý název, který se do rámečku nevejde. ").repeated(6)}},
                  {{"Title", "záznam 12345678901234567890"}}};
    ReportDocument document(*p.layouts.constFind("P"), data, "/x");
    const RenderedReport r = renderAll(document);
    const QList<PageItem>& items = r.pages[0].items;
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0].text(), "Krátký");
    EXPECT_EQ(items[1].text(), "Krátký");
    EXPECT_EQ(items[1].font.pointSizeF(), 10);
    // One line, cut with "…" within 30 mm.
    EXPECT_EQ(items[2].lines.size(), 1);
    EXPECT_TRUE(items[2].text().endsWith("…"));
    EXPECT_LE(textWidth(items[2].text(), items[2].font), 30.01);
    // Fitted: shrunk to its smallest size, as many lines as the box holds, the last with "…".
    EXPECT_EQ(items[3].font.pointSizeF(), 8);
    EXPECT_LE(items[3].lines.size() * items[3].lineHeight, 10.01);
    EXPECT_TRUE(items[3].lines.last().endsWith("…"));
    EXPECT_TRUE(data.table[1]["Title"].startsWith(items[3].lines.first()));
    // A number that does not fit is left out whole: a part of it would read as another number.
    EXPECT_EQ(items[4].text(), "záznam…");
}

TEST(ReportPages, ElementsWithWhenShowOnlyForRowsWhoseFieldIsSetAndWithUnlessForTheOthers)
{
    ListConnection data = rows(2);
    data.table[0]["Lent"] = "5.3.2024";
    const QStringList t = texts(run(data).pages[0]);
    EXPECT_EQ(t.filter("půjčeno").size(), 1);
    EXPECT_TRUE(t.contains("půjčeno 5.3.2024"));
    EXPECT_EQ(t.filter("doma").size(), 1);
}

// Pages asked for out of order are the same as in one walk, and a walk in
// order reads the rows once.
TEST(ReportPages, PagesOnDemandMatchOneWalk)
{
    ListConnection data = rows(40);
    data.table[7]["Note"] = QString("dlouhá poznámka ").repeated(60);
    const RenderedReport whole = run(data);
    ASSERT_GT(whole.pages.size(), 6);

    ListConnection again = data;
    ReportDocument document(listLayout(), again, "/x", QDate(2024, 3, 5));
    ASSERT_TRUE(document.countPages(QDeadlineTimer(QDeadlineTimer::Forever)));
    const int opened = again.cursorsOpened;
    for (int i = 0; i < whole.pages.size(); ++i)
        EXPECT_EQ(texts(document.page(i)), texts(whole.pages[i])) << i;
    EXPECT_EQ(again.cursorsOpened, opened + 1);
    for (int i : {5, 1, 6, 0, 3})
        EXPECT_EQ(texts(document.page(i)), texts(whole.pages[i])) << i;
}

TEST(ReportPages, TheNumberOfPagesIsMarkedUntilCounted)
{
    ListConnection data = rows(30);
    ReportDocument document(listLayout(), data, "/x");
    EXPECT_FALSE(document.countPages(QDeadlineTimer(0)));
    EXPECT_EQ(document.countedPages(), 1);
    EXPECT_TRUE(texts(document.page(0)).contains("Strana 1 z …"));
    int reported = 0;
    EXPECT_FALSE(document.countPages(QDeadlineTimer(QDeadlineTimer::Forever), [&](int page) {
        reported = page;
        return page < 3;
    }));
    EXPECT_EQ(reported, 3);
    EXPECT_TRUE(document.countPages());
    EXPECT_EQ(document.countedPages(), 6);
    EXPECT_TRUE(texts(document.page(0)).contains("Strana 1 z 6"));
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
        ReportDocument document(layout, data, dir.path());
        renderAll(document);
        ADD_FAILURE() << "a missing picture was accepted";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains("none.png"));
    }
    layout.bands[0].elements.removeLast();
    ReportDocument document(layout, data, dir.path());
    const RenderedReport r = renderAll(document);
    EXPECT_EQ(r.pages[0].items[0].picture.pixelColor(1, 1), QColor(Qt::red));
}
