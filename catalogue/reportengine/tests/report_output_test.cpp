// Outputs of the engine: HTML file, PDF through the printer with the job
// title, the output system's choices and status, its dialogs and the preview.
#include "html_output.h"
#include "list_connection.h"
#include "project_file.h"
#include "report_dialogs.h"
#include "report_project.h"
#include "scripted_ui.h"

#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const char* const kProject = R"(report Films
  data Rows
  page 100 60
  margins 5 5 5 5
  band detail 10
    field 0 0 90 10 Title
  band footer 5
    text 0 0 90 5 "Strana %p z %P"
end
)";

class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QFile file(dir_.filePath("films.rav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kProject);
        file.close();
        for (const char* title : {"Anděl & <Ďábel>", "Šíleně smutná princezna", "Tři oříšky", "Žena", "Ať žije duch"})
            data_.rows.append({{"Title", QString::fromUtf8(title)}});
        system_.settings.jobTitle = "Tisk seznamu filmů";
        system_.settings.statusGenerating = "Zpracovává se stránka %p";
        system_.settings.statusPrinting = "Tiskne se stránka %p";
        system_.addFileFormat({"Web Page (HTML)", "*.html;*.htm", true, {}, writeHtmlFile});
        system_.addFileFormat({"Inactive", "*.x", false, {}, nullptr});
        auto ui = std::make_unique<ScriptedUi>();
        ui_ = ui.get();
        system_.setUi(std::move(ui));
        project_.setProjectFile(dir_.filePath("films.rav"));
        project_.setEngine(&system_);
        project_.addConnection("Rows", &data_);
        project_.open();
    }

    void run()
    {
        ASSERT_TRUE(project_.selectReport("Films"));
        project_.execute();
    }

    QTemporaryDir dir_;
    ListConnection data_;
    ReportSystem system_;
    ReportProject project_;
    ScriptedUi* ui_ = nullptr;
};

} // namespace

TEST_F(ReportOutput, PreviewIsTheDefaultAndACancelGivesNoOutput)
{
    run();
    ASSERT_TRUE(ui_->previewed.has_value());
    EXPECT_EQ(ui_->previewed->pages.size(), 2);
    EXPECT_EQ(ui_->offered, QStringList{"Web Page (HTML)"});
    EXPECT_EQ(ui_->statusTexts, (QStringList{"Zpracovává se stránka 1", "Zpracovává se stránka 2"}));
    EXPECT_FALSE(ui_->waitedForOk);

    ui_->previewed.reset();
    ui_->answer.reset();
    run();
    EXPECT_FALSE(ui_->previewed.has_value());
    EXPECT_FALSE(project_.selectReport("Nothing"));
}

TEST_F(ReportOutput, HtmlFileHoldsEveryPageWithEscapedCzechText)
{
    ui_->answer = OutputChoice{Destination::File, "Web Page (HTML)", dir_.filePath("films.html")};
    run();
    EXPECT_TRUE(ui_->waitedForOk);
    QFile file(dir_.filePath("films.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("<title>Tisk seznamu filmů</title>"));
    EXPECT_EQ(html.count("class=\"page\""), 2);
    EXPECT_TRUE(html.contains("Anděl &amp; &lt;Ďábel&gt;"));
    EXPECT_TRUE(html.contains("Šíleně smutná princezna"));
    EXPECT_TRUE(html.contains("Strana 2 z 2"));

    ui_->answer = OutputChoice{Destination::File, "Web Page (HTML)", dir_.filePath("no/such/films.html")};
    try {
        run();
        ADD_FAILURE() << "an unwritable file was accepted";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains("films.html"));
    }
}

TEST_F(ReportOutput, PrinterGetsThePagesUnderTheJobTitle)
{
    const QString pdf = dir_.filePath("printed.pdf");
    system_.setPrinterSetup([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    ui_->answer = OutputChoice{Destination::Printer, {}, {}};
    run();
    EXPECT_TRUE(ui_->statusTexts.contains("Tiskne se stránka 2")) << ui_->statusTexts.join('|').toStdString();
    EXPECT_TRUE(ui_->waitedForOk);
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(10000) || info.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "pdfinfo is not available";
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Title: +Tisk seznamu filmů"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Pages: +2"))) << text.toStdString();
}

TEST(ReportDialogs, OptionsPreselectPreviewAndCompleteTheFileName)
{
    SystemSettings settings;
    settings.optionsTitle = "Výstupní nastavení";
    OutputDialog dialog(settings, {{"Web Page (HTML)", "*.html;*.htm", true, {}, nullptr}});
    EXPECT_EQ(dialog.windowTitle(), "Výstupní nastavení");
    EXPECT_EQ(dialog.choice().destination, Destination::Preview);
    dialog.destinations()->button(int(Destination::File))->click();
    QPushButton* ok = dialog.findChild<QPushButton*>();
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "OK")
            ok = b;
    EXPECT_FALSE(ok->isEnabled());
    dialog.fileName()->setText("/tmp/seznam");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.choice().fileName, "/tmp/seznam.html");
    EXPECT_EQ(dialog.choice().format, "Web Page (HTML)");

    OutputDialog noFiles(settings, {});
    EXPECT_FALSE(noFiles.destinations()->button(int(Destination::File))->isEnabled());
}

TEST(ReportDialogs, PreviewStartsAtFullSizeAndMovesThroughThePages)
{
    ListConnection data;
    for (int i = 0; i < 9; ++i)
        data.rows.append({{"Title", QString("Film %1").arg(i)}});
    const Project project = parseProject(kProject, "/x/films.rav");
    const RenderedReport pages = renderReport(project.layouts["Films"], data, "/x");
    ASSERT_EQ(pages.pages.size(), 3);
    ReportSystem system;
    system.settings.previewTitle = "Náhled tisku";
    PreviewWindow preview(system, pages);
    EXPECT_EQ(preview.windowTitle(), "Náhled tisku");
    EXPECT_EQ(preview.zoom(), 100);
    const auto trigger = [&preview](const char* name) { preview.findChild<QAction*>(name)->trigger(); };
    trigger("next");
    trigger("next");
    trigger("next");
    EXPECT_EQ(preview.page(), 2);
    trigger("first");
    EXPECT_EQ(preview.page(), 0);
    trigger("zoomIn");
    EXPECT_EQ(preview.zoom(), 125);
    trigger("zoom100");
    EXPECT_EQ(preview.zoom(), 100);
}
