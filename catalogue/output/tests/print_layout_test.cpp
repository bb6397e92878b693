// SPDX-License-Identifier: GPL-2.0-or-later
// The shipped layouts on a small catalogue with awkward films, printed to PDF
// and read back with pdftotext: long notes whole and clear of the footers,
// words longer than a line kept, "…" where a fixed box cuts, the loan date only
// for lent films, the genre list by CD number, the title on the cover's spines,
// a stopped file output, and layouts whose texts neither overlap nor overflow.
#include "output_fixture.h"

#include "datamodule.h"
#include "form2.h"
#include "form1.h"
#include "form3.h"
#include "query.h"
#include "report_project.h"
#include "report_system.h"
#include "scripted_ui.h"
#include "table.h"
#include "text_lines.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Prints the shipped layouts through the program's own click handlers and checks what comes out.
// The setup writes the awkward films, starts the windows and installs a scripted user interface
// and a printer hook, so that a print lands in a PDF whose text is then split into pages. Where
// text alone can't show the result, tests look at rendered page items, at a written HTML file or
// at the layout definitions themselves. The 120 numbered note lines built here let a test find
// each one in order.
QString hundredLines()
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QString("Poznámka řádek %1 z dlouhé poznámky").arg(i);
    return lines.join('\n');
}

// 3000 digits without a blank, so no line can break between words.
const QString kBlankFree = QString("0123456789").repeated(300);
// The word has 21 letters; five of them make 105, cut to 100.
const QString kLongOriginalTitle = QString("Originalnazevbezmezer").repeated(5).left(100);

// CD numbers run 7, 2, 5, 3, 4 on purpose: output sorted by number differs from the order of
// entry. The indexes below are list positions, not CD numbers, so films[2] is CD 5.
QList<Film> awkwardCatalogue()
{
    QList<Film> films = {
        {7, "Sedmý", "Seventh", "Dokumentární", QTime(1, 30), 1, "Čeština"},
        {2, "Dlouhé poznámky", "Long notes", "Drama"},
        {5, "Bez mezer", kLongOriginalTitle, "Dokumentární"},
        {3, "Vrácený", "Returned", "Drama"},
        {4, "Půjčený", "Lent", "Drama"},
    };
    films[1].notes = hundredLines();
    films[2].notes = kBlankFree;
    films[3].lentOn = QDate(2023, 2, 1);      // returned: the date of the last loan stays
    films[4].borrower = "Jana";
    films[4].lentOn = QDate(2024, 6, 9);
    return films;
}

class PrintLayoutTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        writeCatalogue(awkwardCatalogue());
        ASSERT_TRUE(startWindows());
        auto ui = std::make_unique<report::ScriptedUi>();
        // The raw pointer is taken before the move below hands over ownership; tests use it to
        // change the answers later.
        ui_ = ui.get();
        ui_->answer = report::OutputChoice{report::Destination::Printer, {}, {}};
        Form2->RvSystem1->setUi(std::move(ui));
        // The hook reads pdf_ when it is called, not now, so the path can be set just before each
        // print.
        Form2->RvSystem1->setPrinterSetup([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
        });
    }

    // The text of the PDF printed by `print`, one string per page.
    QStringList printed(const std::function<void()>& print)
    {
        pdf_ = path("out.pdf");
        // Without this, a print that writes nothing would pass on the text of an earlier one.
        QFile::remove(pdf_);
        print();
        QProcess text;
        // The "-" sends the text to standard output instead of a file.
        text.start("pdftotext", {pdf_, "-"});
        if (!text.waitForFinished(30000) || text.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << pdf_.toStdString();
            return {};
        }
        // pdftotext ends each page with a form feed, so "a\fb\f" splits into three parts, the last
        // one empty. Just that one part is dropped; a blank page before it still counts.
        QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    static QString joined(const QStringList& pages) { return pages.join('\n'); }

    QString pdf_;
    report::ScriptedUi* ui_ = nullptr;
};

TEST_F(PrintLayoutTest, DetailedListPrintsEveryLineOfLongNotesWithPageNumbers)
{
    const QStringList pages = printed([] { DM->iskdetailnhoseznamufilm1Click(); });
    ASSERT_GE(pages.size(), 3);
    const QString all = joined(pages);
    int from = 0;
    for (int i = 1; i <= 120; ++i) {
        const int at = all.indexOf(QString("Poznámka řádek %1 z dlouhé poznámky").arg(i), from);
        ASSERT_GE(at, 0) << "line " << i << " missing";
        from = at;
    }
    // The run is broken over many lines, so whitespace is removed before the search. Other text
    // printed between its pieces would make this fail.
    EXPECT_TRUE(QString(all).remove(QRegularExpression("\\s")).contains(kBlankFree));
    // The printed total must equal the number of pages found in the PDF: with four pages, the
    // first must say "Strana 1 z 4".
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages[p].contains(QString("Strana %1 z %2").arg(p + 1).arg(pages.size()))) << p + 1;
    // The loan date only for the film lent now.
    EXPECT_TRUE(all.contains("9.6.2024"));
    EXPECT_FALSE(all.contains("1.2.2023"));
    // CD 3 has a date but no borrower, so its label must be missing along with the date; CD 4
    // gives the single hit.
    EXPECT_EQ(all.count("Zapůjčeno dne:"), 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

// The record number of the detailed list is printed whole, however long:
// cut to "záznam 1000…" it would read as another number.
TEST_F(PrintLayoutTest, DetailedListPrintsRecordNumbersWhole)
{
    // 2147483647 is the largest signed 32-bit number, ten digits wide.
    rawSql("vidrolfm.db", "update vidrolfm set ID = 100000 where CisloCD = 7;"
                          "update vidrolfm set ID = 2147483647 where CisloCD = 5");
    const QString all = joined(printed([] { DM->iskdetailnhoseznamufilm1Click(); }));
    EXPECT_TRUE(all.contains("záznam 100000")) << all.toStdString();
    EXPECT_TRUE(all.contains("záznam 2147483647")) << all.toStdString();
    EXPECT_FALSE(all.contains(QRegularExpression("záznam \\d*…"))) << all.toStdString();
}

// Every item above the footer ends above it, on every page of every layout.
TEST_F(PrintLayoutTest, NothingReachesIntoThePageFooter)
{
    Form2->RvProject1->open();
    for (const char* name : {"SeznamFilmu", "Detailniseznam", "Seznamvypuc", "Seznamzanr"}) {
        // Each layout gets a freshly opened result in CD order.
        Form2->Query1->close();
        Form2->Query1->setSql("select * from vidrolfm order by cislocd");
        Form2->Query1->open();
        // Both lookups are dereferenced directly, so a name added to the list must be a layout of
        // the project with a footer band.
        const report::Layout& layout = *Form2->RvProject1->project().layouts.constFind(name);
        // A page 100 high with a bottom margin of 5 and a footer of 10 gives 85.
        const double footerTop = layout.pageSize.height() - layout.marginBottom - layout.band(report::BandKind::Footer)->height;
        const auto document = Form2->RvProject1->document(name);
        const report::RenderedReport pages = report::renderAll(*document);
        // Items starting at or below the footer's top belong to the footer and are passed over.
        // The 1e-6 absorbs floating-point rounding.
        for (int p = 0; p < pages.pages.size(); ++p)
            for (const report::PageItem& item : pages.pages[p].items)
                if (item.rect.top() < footerTop - 1e-6) {
                    EXPECT_LE(item.rect.normalized().bottom(), footerTop + 1e-6)
                        << name << " page " << p + 1 << ": " << item.text().toStdString();
                }
    }
}

TEST_F(PrintLayoutTest, GenreListRunsByCdNumberWithLongTitlesWhole)
{
    TForm3 form(*DM->zanr, *Form2, Form1);
    // An editable box takes any text; otherwise setCurrentText would only select an entry already
    // in the list.
    form.ComboBox1->setEditable(true);
    form.ComboBox1->setCurrentText("Dokumentární");
    const QString all = joined(printed([&form] { form.Label30Click(); }));
    // CD 5 was entered after CD 7, so order of entry would put these the other way round.
    EXPECT_LT(all.indexOf("Bez mezer"), all.indexOf("Sedmý"));
    EXPECT_TRUE(QString(all).remove(QRegularExpression("\\s")).contains(kLongOriginalTitle)) << all.toStdString();
    EXPECT_FALSE(all.contains("…"));
}

TEST_F(PrintLayoutTest, CoverCutsItsNotesWithAnEllipsisAndHasTheTitleOnBothSpines)
{
    // The cover is printed for the current record, so the table is moved to CD 5 first.
    ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 5));
    const QString all = joined(printed([] { DM->iskobalunaCD1Click(); }));
    EXPECT_TRUE(all.contains("…")) << all.toStdString();
    // Line breaks are kept here, so the first 40 digits must stand on one line.
    EXPECT_TRUE(all.contains(kBlankFree.left(40)));

    // A default choice leads to the preview, whose page items carry the rotation that the PDF text
    // lacks.
    ui_->answer = report::OutputChoice{};
    DM->iskobalunaCD1Click();
    ASSERT_TRUE(ui_->previewed.has_value());
    int spines = 0;
    // value(0) gives an empty page if there is none, so the count below fails instead of the
    // access.
    for (const report::PageItem& item : ui_->previewed->pages.value(0).items)
        if (item.rotation == 90) {
            ++spines;
            EXPECT_EQ(item.text(), "CD 5  ·  Bez mezer");
            EXPECT_LT(item.rect.width(), item.rect.height());
        }
    EXPECT_EQ(spines, 2);
}

TEST_F(PrintLayoutTest, AStoppedFileOutputLeavesNoFileAndTheNextIsWhole)
{
    const QString html = path("seznam.html");
    ui_->answer = report::OutputChoice{report::Destination::File, "Web Page (HTML)", html};
    ui_->stopAtStatus = 2;
    DM->iskdetailnhoseznamufilm1Click();
    EXPECT_FALSE(QFile::exists(html));
    // Hidden files are listed too, so a partial file left under a dot name or a longer name is
    // also found.
    EXPECT_TRUE(QDir(path(".")).entryList({"*.html*", "*seznam*"}, QDir::Files | QDir::Hidden).isEmpty());

    ui_->stopAtStatus = 0;
    DM->iskdetailnhoseznamufilm1Click();
    const QString text = QString::fromUtf8(readFile(html));
    // The closing tag comes last, so its presence shows that the output ran to its end.
    EXPECT_TRUE(text.endsWith("</html>\n"));
    for (const Film& film : awkwardCatalogue())
        EXPECT_TRUE(text.contains(film.titleCz)) << film.titleCz.toStdString();
    EXPECT_TRUE(text.contains("Poznámka řádek 120 z dlouhé poznámky"));
}

// In every band of every layout, no two texts share room, and every fixed
// label fits its box (a label cut with "…" would be a layout fault).
TEST_F(PrintLayoutTest, ShippedLayoutTextsNeitherOverlapNorOverflow)
{
    Form2->RvProject1->open();
    const report::Project& project = Form2->RvProject1->project();
    // The loops below would pass without a word over a layout that had dropped out, hence the
    // count.
    EXPECT_EQ(project.layouts.size(), qsizetype(7)) << "a layout is missing";
    for (const report::Layout& layout : project.layouts) {
        for (const report::Band& band : layout.bands) {
            QList<const report::Element*> texts;
            for (const report::Element& e : band.elements)
                if (e.kind == report::Element::Kind::Text || e.kind == report::Element::Kind::Field)
                    texts << &e;
            for (int i = 0; i < texts.size(); ++i) {
                for (int j = i + 1; j < texts.size(); ++j) {
                    // Of two texts drawn one at a time (when= and unless= of one field) either may stand there.
                    const auto either = [](const report::Element& a, const report::Element& b) {
                        // The empty check matters: two unconditional texts both have empty
                        // conditions, which would compare equal and excuse every overlap. The test
                        // is one-sided, so it is called both ways round.
                        return !a.when.isEmpty() && a.when == b.unless;
                    };
                    if (either(*texts[i], *texts[j]) || either(*texts[j], *texts[i]))
                        continue;
                    EXPECT_FALSE(texts[i]->rect.intersects(texts[j]->rect))
                        << layout.name.toStdString() << ": " << texts[i]->text.toStdString() << " / "
                        << texts[j]->text.toStdString();
                }
                const report::Element& e = *texts[i];
                // Widths are checked only for plain labels. Fields, texts with '{' or '%' and
                // styles that wrap or fit are left out here, but have already been through the
                // overlap check.
                if (e.kind == report::Element::Kind::Field || e.text.contains('{') || e.text.contains('%')
                    || e.style.wrap || e.style.fit)
                    continue;
                // An empty family or a size of 0 falls back to the layout's own font.
                QFont font(e.style.family.isEmpty() ? layout.fontFamily : e.style.family);
                font.setPointSizeF(e.style.size > 0 ? e.style.size : layout.fontSize);
                font.setBold(e.style.bold);
                // Hinting would round glyph widths to the pixel grid and shift the measured width.
                font.setHintingPreference(QFont::PreferNoHinting);
                // Rotated text runs along the height of its box: one 5 wide and 100 high has room
                // for 100.
                const double width = e.style.rotation ? e.rect.height() : e.rect.width();
                EXPECT_LE(report::textWidth(e.text, font), width)
                    << layout.name.toStdString() << ": " << e.text.toStdString();
            }
        }
    }
}

} // namespace
