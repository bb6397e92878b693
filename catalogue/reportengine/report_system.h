// SPDX-License-Identifier: GPL-2.0-or-later
// The output system: asks where a report goes (preview, printer or a file in
// one of the active file formats), shows the status of the output and the
// preview, and produces the output. The dialogs can be replaced (tests).
#pragma once

#include "report_document.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace report {

struct SystemSettings {
    QString optionsTitle = QStringLiteral("Output Options");
    QString statusTitle = QStringLiteral("Output Status");
    QString previewTitle = QStringLiteral("Preview");
    QString statusGenerating = QStringLiteral("Generating page %p");  // %p: page number
    QString statusPrinting = QStringLiteral("Printing page %p");
    QString jobTitle;
    bool waitForOkWhenDone = true;
    bool showStatus = true;
    bool printFromPreview = true;
    bool previewModal = true;
    bool previewMaximised = true;
    double previewZoom = 100;   // per cent
};

enum class Destination { Preview, Printer, File };

struct OutputChoice {
    Destination destination = Destination::Preview;
    QString format;      // display name of a file format
    QString fileName;
};

// A file output (HTML, PDF). An inactive one is configured but not offered.
struct FileFormat {
    QString name;        // "Web Page (HTML)"
    QString extensions;  // "*.html;*.htm"
    bool active = true;
    QString documentTitle;  // empty: the print job title
    // Writes the pages, reporting each; false when stopped (no file is left).
    std::function<bool(const QString& path, ReportDocument& document, const QString& title,
                       const PageProgress& progress)>
        write;
};

class ReportSystem;

// The user-facing steps of an output.
class ReportUi {
public:
    virtual ~ReportUi() = default;
    // The options dialog; nothing when the user cancels.
    virtual std::optional<OutputChoice> chooseOutput(const SystemSettings& settings, const QList<FileFormat>& offered) = 0;
    // The status window's text while the output is made; false once the user
    // has asked to stop ("Zrušit").
    virtual bool showStatus(const SystemSettings& settings, const QString& text) = 0;
    // The output is done: close the status window, after the user's OK when
    // `waitForOk` (a finished print or file with the option set).
    virtual void finishStatus(const SystemSettings& settings, bool waitForOk) = 0;
    // The preview of a document whose first page is counted; it counts the
    // rest while it is shown.
    virtual void showPreview(ReportSystem& system, ReportDocument& document) = 0;
    // The choice of the printer and its settings; false when cancelled.
    virtual bool setUpPrinter(const SystemSettings& settings, QPrinter& printer) = 0;
};

// The engine's own dialogs: "output options", status window and preview.
std::unique_ptr<ReportUi> makeDialogUi();

class ReportSystem : public QObject {
    Q_OBJECT
public:
    explicit ReportSystem(QObject* parent = nullptr);
    ~ReportSystem() override;

    SystemSettings settings;

    void addFileFormat(FileFormat format);
    QList<FileFormat> offeredFormats() const;
    void setUi(std::unique_ptr<ReportUi> ui);
    // Called on every printer before a print starts in place of the UI's
    // printer choice (a PDF file in tests and tools).
    void setPrinterSetup(std::function<void(QPrinter&)> setup) { printerSetup_ = std::move(setup); }

    // Asks for the output, then sends the document's pages there page by
    // page, showing the status of each. A cancel of the options dialog ends
    // without output; a stop in the status window ends the output, leaving no
    // file. Failures throw ReportError.
    void execute(ReportDocument& document);
    // Prints the pages with the status window (the preview's print button);
    // false when the printer choice was cancelled or the print stopped.
    bool print(ReportDocument& document);

private:
    bool status(const QString& text, int page);
    bool printPages(ReportDocument& document);
    bool writeFile(const OutputChoice& choice, ReportDocument& document);

    QList<FileFormat> formats_;
    std::unique_ptr<ReportUi> ui_;
    std::function<void(QPrinter&)> printerSetup_;
};

} // namespace report
