// SPDX-License-Identifier: GPL-2.0-or-later
// The print commands: each runs its layout of report.rav on the right rows,
// writes its HTML page, and leaves the catalogue as it was; the failures of a
// missing project, an unknown layout and a query the store refuses.
#include "output_fixture.h"

#include "application.h"
#include "datamodule.h"
#include "dbgrid.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "loanoverviewwindow.h"
#include "query.h"
#include "report_project.h"
#include "scripted_ui.h"
#include "table.h"

#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <QFile>
#include <QSpinBox>
#include <QTabWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Six films chosen so that the print commands give different rows: CDs 2 and 5 carry the genre the
// film lists leave out, and CDs 2, 4 and 6 are lent. The tests look for each title anywhere in the
// printed text, so a title added here must not also occur inside another title, a heading or a
// borrower's name.
QList<Film> lendingCatalogue()
{
    QList<Film> films = {
        {1, "Anděl", "Angel", "Drama"},
        {2, "Noc", "Night", "porno"},
        {3, "Babička", "Grandmother", "drama"},
        {4, "Kůň", "Horse", "Western", QTime(1, 40), 1, "Čeština", "ČR", 1999, 2, true, false, true, {}},
        {5, "Žárlivost", "Jealousy", "porno"},
        {6, "Rokenrol", "Rock n Roll", "Rock \"n\" Roll"},
    };
    // The index counts from 0 and the CD number from 1, so films[1] is CD 2, films[3] is CD 4 and
    // films[5] is CD 6.
    films[1].borrower = "Petr";   // lent porno film: on the lent list only
    films[1].lentOn = QDate(2024, 5, 1);
    films[3].borrower = "Jana Nováková";
    films[3].lentOn = QDate(2023, 1, 15);
    films[5].borrower = "Karel";
    films[5].lentOn = QDate(2024, 2, 29);
    return films;
}

class PrintTest : public OutputFixture {
protected:
    // The tables are filled before startWindows(), so the windows start on this data. If
    // startWindows() fails, the fatal assertion keeps googletest from running the test body, which
    // would otherwise use a null ui_.
    void SetUp() override
    {
        OutputFixture::SetUp();
        writeCatalogue(lendingCatalogue());
        store::Table genres("zanr.db");
        genres.open();
        // Genre names containing quotes, one of them shaped like a piece of a query condition.
        // They are put in the genre table so that the drop-down of the genre window offers them.
        for (const char* genre : {"Rock \"n\" Roll", "x\") or 1=1 or (\""}) {
            genres.append();
            genres.field("Zanr").setAsString(QString::fromUtf8(genre));
            genres.post();
        }
        genres.close();
        ASSERT_TRUE(startWindows());
        auto ui = std::make_unique<report::ScriptedUi>();
        // The plain pointer has to be taken before the move, because the unique_ptr is handed over
        // to setUi() and no longer holds the object afterwards.
        ui_ = ui.get();
        Form2->RvSystem1->setUi(std::move(ui));
    }

    // The CD numbers of the print query's rows, in order.
    static QList<int> queryRows()
    {
        // Reads whatever Query1 holds at the moment of the call, so it shows the result of the
        // last command that ran. The row order is kept, which lets a comparison check the sorting
        // as well.
        QList<int> cds;
        store::Query& q = *Form2->Query1;
        for (int row = 0; row < q.recordCount(); ++row)
            cds << q.textAt(row, q.fieldIndex("CisloCD")).toInt();
        return cds;
    }

    // Every text of the previewed pages.
    QString previewText() const
    {
        // Stays empty when nothing was previewed. The newline after each item keeps two
        // neighbouring texts from joining into a match that no single item contains.
        QString all;
        if (ui_->previewed)
            for (const report::Page& page : ui_->previewed->pages)
                for (const report::PageItem& item : page.items)
                    all += item.text() + '\n';
        return all;
    }

    // Not owned: the object was handed to RvSystem1 in SetUp(). Tests set its answer before a
    // command and read afterwards what was recorded.
    report::ScriptedUi* ui_ = nullptr;
};

// One print command with what it must produce: the exact query text, the layout name, the CD
// numbers in printed order and a text from the page. The strings are UTF-8, hence the fromUtf8()
// where they are compared.
struct Command {
    void (TDM::*handler)();
    const char* sql;
    const char* report;
    QList<int> rows;
    const char* heading;
};

const QList<Command>& commands()
{
    // The cover entry expects ID="4", so a test that walks this list must first move vidrolfm to
    // CD 4. The lent list is ordered by loan date: 15.1.2023 (CD 4), 29.2.2024 (CD 6), 1.5.2024
    // (CD 2).
    static const QList<Command> list = {
        {&TDM::iskseznamufilm1Click, R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)",
         "SeznamFilmu", {1, 3, 4, 6}, "Seznam filmů"},
        {&TDM::iskdetailnhoseznamufilm1Click, R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)",
         "Detailniseznam", {1, 3, 4, 6}, "Detailní seznam filmů"},
        {&TDM::iskobalunaCD1Click, R"(select * from vidrolfm where ID="4")", "Obalnacd", {4}, "CD 4"},
        {&TDM::iskseznamuvypjenchCD1Click, R"(select * from vidrolfm where pujcenokomu<>"" order by pujcenokdy)",
         "Seznamvypuc", {4, 6, 2}, "Seznam vypůjčených filmů"},
    };
    return list;
}

TEST_F(PrintTest, EachCommandRunsItsLayoutOnItsRows)
{
    // The cover command builds its query from the current record, so the position decides both the
    // query text and the row.
    ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 4));
    const QString currentId = DM->vidrolfm->field("ID").asString();
    ASSERT_EQ(currentId, "4");
    for (const Command& c : commands()) {
        // Without the reset, a command that previews nothing would be judged by the preview of the
        // command before it.
        ui_->previewed.reset();
        (DM->*c.handler)();
        EXPECT_EQ(Form2->Query1->sql(), QString::fromUtf8(c.sql));
        EXPECT_EQ(queryRows(), c.rows) << c.report;
        ASSERT_TRUE(ui_->previewed.has_value()) << c.report;
        EXPECT_EQ(ui_->previewed->name, c.report);
        EXPECT_EQ(ui_->optionsTitle, "Výstupní nastavení");
        EXPECT_EQ(ui_->offered, QStringList{"Web Page (HTML)"});
        const QString text = previewText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << c.report;
        // Checks both directions: a title must appear if its CD is among the rows and must be
        // absent if it is not. For the plain film list, "Noc" (CD 2) has to be missing, while on
        // the lent list it has to be there.
        for (const Film& film : lendingCatalogue())
            EXPECT_EQ(text.contains(film.titleCz), c.rows.contains(film.cd)) << c.report << " " << film.cd;
    }
    // The cover of film 4, whose flags are set, unset and empty.
    DM->iskobalunaCD1Click();
    EXPECT_TRUE(previewText().contains("titulky: Ano   dabing: Ne")) << previewText().toStdString();
    // The fourth flag of film 4 is left empty in lendingCatalogue() and is expected to print as
    // "Ne", just like one that is false.
    EXPECT_TRUE(previewText().contains("stereo: Ano   Dolby Surround: Ne")) << previewText().toStdString();
    // A print changes nothing in the catalogue.
    EXPECT_EQ(DM->vidrolfm->field("CisloCD").asInteger(), 4);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(PrintTest, TheLoanOverviewPrintsTheTabShownWithDaysPastTheLimitBold)
{
    // A fixed day is passed in so that the day counts do not depend on when the test runs. From
    // 15.1.2023 it is 365 days to 15.1.2024 and 46 more to 1.3.2024, which gives 411.
    LoanOverviewForm->reload(QDate(2024, 3, 1));
    // With a limit of 30 days the loan of 411 days must be bold and the loan of 1 day must not.
    LoanOverviewForm->SpinDni->setValue(30);
    LoanOverviewForm->Tabs->setCurrentIndex(0);
    LoanOverviewForm->print();
    ASSERT_TRUE(ui_->previewed.has_value());
    EXPECT_EQ(ui_->previewed->name, "Prehledpujcek");
    const QString text = previewText();
    EXPECT_TRUE(text.contains("Přehled půjček") && text.contains("Tučně: půjčky delší než 30 dní")) << text.toStdString();
    // Every lent CD, oldest loan first: 15.1.2023 to 1.3.2024 across a year end
    // and a leap February, 29.2.2024 to 1.3.2024, and a loan dated ahead.
    const struct {
        const char* title;
        const char* days;
        bool bold;
    } rows[] = {{"Jana Nováková", "411", true}, {"Karel", "1", false}};
    for (const auto& row : rows) {
        const report::PageItem* days = nullptr;
        // Picks the day count by its exact text and by its place on the first page. The bound on
        // the left edge leaves out an equal text standing further left, which matters for one as
        // short as "1".
        for (const report::PageItem& item : ui_->previewed->pages.first().items)
            if (item.text() == row.days && item.rect.left() > 150)
                days = &item;
        // Must be fatal, since the next check reads the font through this pointer.
        ASSERT_NE(days, nullptr) << row.days;
        EXPECT_EQ(days->font.bold(), row.bold) << row.days;
        EXPECT_TRUE(text.contains(row.title)) << row.title;
    }
    // The loan to Petr begins on 1.5.2024, 61 days after the chosen day (31 in March and 30 in
    // April), so its count is negative.
    EXPECT_TRUE(text.contains("-61")) << text.toStdString();

    // The tab shown selects the layout, so the same print() call must now give the overview by
    // borrower.
    LoanOverviewForm->Tabs->setCurrentIndex(1);
    ui_->previewed.reset();
    LoanOverviewForm->print();
    ASSERT_TRUE(ui_->previewed.has_value());
    EXPECT_EQ(ui_->previewed->name, "Prehledvypujcovatelu");
    const QString borrowers = previewText();
    EXPECT_TRUE(borrowers.contains("Přehled půjček podle vypůjčovatelů") && borrowers.contains("Jana Nováková")
                && borrowers.contains("Karel"))
        << borrowers.toStdString();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(PrintTest, EachLayoutWritesItsWebPage)
{
    ASSERT_TRUE(DM->vidrolfm->locate("CisloCD", 4));
    for (const Command& c : commands()) {
        const QString file = path(QString(c.report) + ".html");
        // Each layout writes to a file of its own name, so a page left by an earlier command
        // cannot pass for the one being checked.
        ui_->answer = report::OutputChoice{report::Destination::File, "Web Page (HTML)", file};
        (DM->*c.handler)();
        EXPECT_TRUE(ui_->waitedForOk);
        QFile html(file);
        ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << c.report;
        const QString text = QString::fromUtf8(html.readAll());
        EXPECT_TRUE(text.contains("<title>Tisk seznamu filmů</title>")) << c.report;
        // The heading is escaped in the same way as page text. The film titles below are compared
        // as they are, which works because none of them contains a character that HTML escapes.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading).toHtmlEscaped())) << c.report;
        for (const Film& film : lendingCatalogue())
            EXPECT_EQ(text.contains(film.titleCz), c.rows.contains(film.cd)) << c.report << " " << film.cd;
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

TEST_F(PrintTest, EmptyRowSetsStillRunTheLayout)
{
    // Deletes until the table reports itself empty, so neither the lent query nor the cover query
    // can find a row.
    DM->vidrolfm->first();
    while (!DM->vidrolfm->isEmpty())
        DM->vidrolfm->deleteRecord();
    DM->iskseznamuvypjenchCD1Click();
    ASSERT_TRUE(ui_->previewed.has_value());
    EXPECT_TRUE(previewText().contains("Žádný film není zapůjčen."));
    DM->iskobalunaCD1Click();
    // With no current record the ID is empty, and the query is still run with an empty value
    // instead of the command stopping early.
    EXPECT_EQ(Form2->Query1->sql(), R"(select * from vidrolfm where ID="")");
    EXPECT_TRUE(previewText().contains("Žádný film k tisku obalu."));
}

TEST_F(PrintTest, MissingProjectUnknownLayoutAndQueryErrors)
{
    // The project file does not exist yet at this point. The expected message carries the full
    // path in the test folder, although only the bare name is set.
    Form2->RvProject1->setProjectFile("report.rav");
    DM->iskseznamufilm1Click();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors().first(), QString("Projekt sestav „%1“ neexistuje.").arg(path("report.rav")));
    EXPECT_FALSE(ui_->previewed.has_value());

    QFile project(path("report.rav"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    // A project that can be read but defines only the layout "Jiny". The film list asks for
    // "SeznamFilmu", so this reaches the case of an unknown layout, which ends without a message
    // and without the options dialog.
    project.write("report Jiny\n  data RvQueryConnection1\nend\n");
    project.close();
    errors().clear();
    DM->iskseznamufilm1Click();
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_FALSE(ui_->previewed.has_value());
    EXPECT_TRUE(ui_->optionsTitle.isEmpty());

    // Uses the layout that does exist, so the only thing left to fail is the query with its
    // unknown sort field.
    Form2->printReport("select * from vidrolfm order by nosuchfield", "Jiny");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("nosuchfield", Qt::CaseInsensitive)) << errors().first().toStdString();
    EXPECT_TRUE(ui_->optionsTitle.isEmpty());
}

TEST_F(PrintTest, PrintsUnderTheJobTitleWithItsStatusTexts)
{
    const QString pdf = path("lent.pdf");
    // Sends the printer's output to a PDF file, so the test needs no real printer and can read the
    // job title back. The path is captured by value because the function is run later, during the
    // print.
    Form2->RvSystem1->setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    ui_->answer = report::OutputChoice{report::Destination::Printer, {}, {}};
    DM->iskseznamuvypjenchCD1Click();
    EXPECT_EQ(ui_->statusTitle, "Stav výstupu");
    // The three lent films fit on one page, so each of the two stages reports page 1 once.
    EXPECT_EQ(ui_->statusTexts, (QStringList{"Zpracovává se stránka 1", "Tiskne se stránka 1"}));
    EXPECT_TRUE(ui_->waitedForOk);
    QProcess info;
    info.start("pdfinfo", {pdf});
    // waitForFinished() also returns false when the tool cannot be started. Only the check of the
    // title is skipped then; the status checks above have already run.
    if (!info.waitForFinished(10000) || info.exitCode() != 0)
        GTEST_SKIP() << "pdfinfo is not available";
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Title: +Tisk seznamu filmů"))) << text.toStdString();
}

TEST_F(PrintTest, ADamagedFilmFileEndsTheProgramInsteadOfPrinting)
{
    damageFilmFile();
    DM->iskseznamufilm1Click();
    EXPECT_TRUE(FormApplication::endingOnDamagedFile());
    // The mark is kept by the class and not by this fixture, so it has to be cleared or it would
    // still be set for the next test in the same process.
    FormApplication::clearDamagedFileEnd();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains("„vidrolfm.db“ je poškozený")) << errors().first().toStdString();
    EXPECT_TRUE(ui_->optionsTitle.isEmpty());
}

TEST_F(PrintTest, CancellingTheOptionsDialogPrintsNothing)
{
    // An answer without a value stands for cancelling the dialog. The title is still recorded,
    // which shows that the dialog was reached before the print stopped.
    ui_->answer.reset();
    DM->iskseznamufilm1Click();
    EXPECT_EQ(ui_->optionsTitle, "Výstupní nastavení");
    EXPECT_FALSE(ui_->previewed.has_value());
    EXPECT_TRUE(ui_->statusTexts.isEmpty());
}

TEST_F(PrintTest, GenreListWindowFindsExactlyItsGenreAndPrintsIt)
{
    // After the lent list, the window opens on the lent films until a search.
    DM->iskseznamuvypjenchCD1Click();
    TForm3 form(*DM->zanr, *Form2, Form1);
    form.show();
    EXPECT_EQ(form.DBGrid1->model()->rowCount(), 3);

    // Chosen from the drop-down, which lists the genre table.
    const struct {
        QString genre;
        QList<int> rows;
    } searches[] = {
        {"Drama", {1, 3}},               // "drama" too: compared in upper case
        {"Rock \"n\" Roll", {6}},
        {"x\") or 1=1 or (\"", {}},       // a value, never query text
        {"Western", {4}},
    };
    for (const auto& s : searches) {
        const int index = form.ComboBox1->findText(s.genre);
        // findText() gives -1 for a genre that is not listed, and setting that index would clear
        // the choice and search for something else.
        ASSERT_GE(index, 0) << s.genre.toStdString();
        form.ComboBox1->setCurrentIndex(index);
        form.Label9Click();
        // Sorted because only the set of films matters here; the expected rows are therefore
        // written in ascending order.
        QList<int> found = queryRows();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, s.rows) << s.genre.toStdString();
        EXPECT_EQ(form.DBGrid1->model()->rowCount(), int(s.rows.size()));
    }

    // Enter in the drop-down searches too.
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("Drama"));
    // The last search was "Western" with one row, so two rows (CDs 1 and 3) can only come from a
    // search started by the key.
    QTest::keyClick(form.ComboBox1, Qt::Key_Return);
    EXPECT_EQ(queryRows().size(), 2);

    ui_->previewed.reset();
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText("Rock \"n\" Roll"));
    // No search is run after the genre is changed, and Query1 still holds the "Drama" rows. The
    // checks below therefore show that printing follows the chosen genre and not the last search.
    form.Label30Click();
    ASSERT_TRUE(ui_->previewed.has_value());
    EXPECT_EQ(ui_->previewed->name, "Seznamzanr");
    EXPECT_TRUE(previewText().contains("Filmy žánru Rock \"n\" Roll"));
    EXPECT_TRUE(previewText().contains("Rokenrol"));
    EXPECT_FALSE(previewText().contains("Anděl"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

} // namespace
