// SPDX-License-Identifier: GPL-2.0-or-later
// Outputs of the engine: HTML file, PDF through the printer with the job
// title, the output system's choices and status, its dialogs and the preview.
#include "file_size_limit.h"
#include "html_output.h"
#include "pdf_output.h"
#include "list_connection.h"
#include "project_file.h"
#include "report_dialogs.h"
#include "report_project.h"
#include "scripted_ui.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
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
            data_.table.append({{"Title", QString::fromUtf8(title)}});
        system_.settings.jobTitle = "Tisk seznamu filmů";
        system_.settings.statusGenerating = "Zpracovává se stránka %p";
        system_.settings.statusPrinting = "Tiskne se stránka %p";
        system_.addFileFormat({"Web Page (HTML)", "*.html;*.htm", true, {}, writeHtmlFile});
        system_.addFileFormat({"Adobe Acrobat (PDF)", "*.pdf", true, "Výstup", writePdfFile});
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

TEST_F(ReportOutput, PreviewIsTheDefaultAndACancelGivesNoOutput)
{
    run();
    ASSERT_TRUE(ui_->previewed.has_value());
    EXPECT_EQ(ui_->previewed->pages.size(), 2);
    EXPECT_EQ(ui_->offered, (QStringList{"Web Page (HTML)", "Adobe Acrobat (PDF)"}));
    // The preview opens on the first page and counts the others itself.
    EXPECT_EQ(ui_->statusTexts, QStringList{"Zpracovává se stránka 1"});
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

// A stop in the status window leaves no file, also none of an earlier name
// kept as it was; the next output is whole.
TEST_F(ReportOutput, AStoppedFileOutputLeavesNoFileAndTheNextIsWhole)
{
    for (int i = 0; i < 40; ++i)
        data_.table.append({{"Title", QString("Film %1").arg(i)}});
    for (const char* format : {"Web Page (HTML)", "Adobe Acrobat (PDF)"}) {
        const QString file = dir_.filePath(QString(format).contains("PDF") ? "films.pdf" : "films.html");
        for (int stopAt : {2, 15}) {  // while counting, while writing
            ui_->statusTexts.clear();
            ui_->stopAtStatus = stopAt;
            ui_->answer = OutputChoice{Destination::File, format, file};
            run();
            EXPECT_FALSE(QFile::exists(file)) << format << " " << stopAt;
            EXPECT_FALSE(ui_->waitedForOk);
            EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"films.rav"}) << format;
        }
        ui_->stopAtStatus = 0;
        ui_->statusTexts.clear();
        run();
        EXPECT_TRUE(ui_->waitedForOk);
        EXPECT_EQ(ui_->statusTexts.size(), 2 * 12) << ui_->statusTexts.join('|').toStdString();
        ASSERT_TRUE(QFile::exists(file));
        if (QString(format).contains("HTML")) {
            QFile html(file);
            ASSERT_TRUE(html.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(html.readAll());
            EXPECT_EQ(text.count("class=\"page\""), 12);
            EXPECT_TRUE(text.contains("Film 39"));
            EXPECT_TRUE(text.endsWith("</html>\n"));
        } else {
            QProcess info;
            info.start("pdfinfo", {file});
            ASSERT_TRUE(info.waitForFinished(10000));
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages: +12")));
        }
        // Stopped again: the complete file of the last output stays as it was.
        const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        ui_->stopAtStatus = 15;
        run();
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        ui_->stopAtStatus = 0;
        QFile::remove(file);
    }
}

TEST_F(ReportOutput, AFullDiskKeepsThePreviousFileAndSaysWhichAndWhy)
{
    for (int i = 0; i < 40; ++i)
        data_.table.append({{"Title", QString("Film %1").arg(i)}});
    const QByteArray previous = "the previous output\n";
    for (const char* format : {"Web Page (HTML)", "Adobe Acrobat (PDF)"}) {
        const QString file = dir_.filePath(QString(format).contains("PDF") ? "films.pdf" : "films.html");
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(previous);
        old.close();
        const QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
        ui_->answer = OutputChoice{Destination::File, format, file};
        QString message;
        try {
            const FileSizeLimit limit(2000);
            run();
        } catch (const ReportError& error) {
            message = error.message();
        }
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file)) && message.contains("soubor by byl větší")
                    && message.contains("zůstal beze změny"))
            << format << ": " << message.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), previous) << format;
        old.close();
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), files) << format;
    }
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
        data.table.append({{"Title", QString("Film %1").arg(i)}});
    const Project project = parseProject(kProject, "/x/films.rav");
    ReportDocument document(*project.layouts.constFind("Films"), data, "/x");
    document.countPages(QDeadlineTimer(0));
    ReportSystem system;
    system.settings.previewTitle = "Náhled tisku";
    PreviewWindow preview(system, document);
    EXPECT_EQ(preview.windowTitle(), "Náhled tisku");
    EXPECT_EQ(preview.zoom(), 100);
    // Opened on the first page while the rest are still counted.
    EXPECT_EQ(preview.pageText(), "Strana 1 z 1…");
    const auto trigger = [&preview](const char* name) { preview.findChild<QAction*>(name)->trigger(); };
    trigger("last");
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.pageText() == "Strana 3 z 3"; }, 5000))
        << preview.pageText().toStdString();
    EXPECT_EQ(preview.page(), 2);
    trigger("first");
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

// The engine's own status window: shows the page, stops the output when its
// "Zrušit" button is pressed, and goes away when the output ends.
TEST(ReportDialogs, StatusWindowStopsTheOutputOnZrusit)
{
    SystemSettings settings;
    settings.statusTitle = "Stav výstupu";
    const std::unique_ptr<ReportUi> ui = makeDialogUi();
    EXPECT_TRUE(ui->showStatus(settings, "Zpracovává se stránka 1"));
    QDialog* status = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "StatusWindow" && w->isVisible())
            status = qobject_cast<QDialog*>(w);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->windowTitle(), "Stav výstupu");
    EXPECT_EQ(status->windowModality(), Qt::ApplicationModal);
    QPushButton* stop = nullptr;
    for (QPushButton* b : status->findChildren<QPushButton*>())
        if (b->text() == "Zrušit")
            stop = b;
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(ui->showStatus(settings, "Zpracovává se stránka 2"));
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_FALSE(ui->showStatus(settings, "Zpracovává se stránka 3"));
    ui->finishStatus(settings, false);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "StatusWindow" && w->isVisible());
}

} // namespace
