// The output system: asks where a report goes (preview, printer or a file in
// one of the active file formats), shows the status of the output and the
// preview, and produces the output. The dialogs can be replaced (tests).
#pragma once

#include "report_pages.h"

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
    std::function<void(const QString& path, const RenderedReport& report, const QString& title)> write;
};

class ReportSystem;

// The user-facing steps of an output.
class ReportUi {
public:
    virtual ~ReportUi() = default;
    // The options dialog; nothing when the user cancels.
    virtual std::optional<OutputChoice> chooseOutput(const SystemSettings& settings, const QList<FileFormat>& offered) = 0;
    // The status window's text while the output is made.
    virtual void showStatus(const SystemSettings& settings, const QString& text) = 0;
    // The output is done: close the status window, after the user's OK when
    // `waitForOk` (a finished print or file with the option set).
    virtual void finishStatus(const SystemSettings& settings, bool waitForOk) = 0;
    virtual void showPreview(ReportSystem& system, const RenderedReport& report) = 0;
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

    // Asks for the output, then makes the pages with `generate` (which reports
    // each page it starts) and sends them there. A cancel ends without output.
    // Failures throw ReportError.
    void execute(const std::function<RenderedReport(const PageStarted&)>& generate);
    // Prints the pages on the printer (also the preview's print button);
    // false when the printer choice was cancelled.
    bool print(const RenderedReport& report);
    void writeFile(const OutputChoice& choice, const RenderedReport& report);

private:
    QString pageStatus(const QString& text, int page) const;

    QList<FileFormat> formats_;
    std::unique_ptr<ReportUi> ui_;
    std::function<void(QPrinter&)> printerSetup_;
};

} // namespace report
