// Output dispatch of the report system.
#include "report_system.h"

#include "page_painter.h"

#include <QPrinter>

namespace report {

ReportSystem::ReportSystem(QObject* parent) : QObject(parent), ui_(makeDialogUi()) {}

ReportSystem::~ReportSystem() = default;

void ReportSystem::addFileFormat(FileFormat format) { formats_.append(std::move(format)); }

QList<FileFormat> ReportSystem::offeredFormats() const
{
    QList<FileFormat> offered;
    for (const FileFormat& format : formats_)
        if (format.active)
            offered.append(format);
    return offered;
}

void ReportSystem::setUi(std::unique_ptr<ReportUi> ui) { ui_ = std::move(ui); }

QString ReportSystem::pageStatus(const QString& text, int page) const
{
    return QString(text).replace("%p", QString::number(page));
}

void ReportSystem::execute(const std::function<RenderedReport(const PageStarted&)>& generate)
{
    const std::optional<OutputChoice> choice = ui_->chooseOutput(settings, offeredFormats());
    if (!choice)
        return;
    RenderedReport report;
    bool done = true;
    try {
        report = generate([this](int page) {
            if (settings.showStatus)
                ui_->showStatus(settings, pageStatus(settings.statusGenerating, page));
        });
        if (choice->destination == Destination::Printer)
            done = print(report);
        else if (choice->destination == Destination::File)
            writeFile(*choice, report);
    } catch (const ReportError&) {
        if (settings.showStatus)
            ui_->finishStatus(settings, false);
        throw;
    }
    const bool preview = choice->destination == Destination::Preview;
    if (settings.showStatus)
        ui_->finishStatus(settings, done && settings.waitForOkWhenDone && !preview);
    if (preview)
        ui_->showPreview(*this, report);
}

bool ReportSystem::print(const RenderedReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings.jobTitle);
    if (printerSetup_)
        printerSetup_(printer);
    else if (!ui_->setUpPrinter(settings, printer))
        return false;
    if (!printer.isValid())
        throw ReportError(QStringLiteral("Není k dispozici žádná tiskárna."));
    printReport(printer, report, [this](int page) {
        if (settings.showStatus)
            ui_->showStatus(settings, pageStatus(settings.statusPrinting, page));
    });
    return true;
}

void ReportSystem::writeFile(const OutputChoice& choice, const RenderedReport& report)
{
    for (const FileFormat& format : formats_)
        if (format.active && format.name == choice.format) {
            format.write(choice.fileName, report,
                         format.documentTitle.isEmpty() ? settings.jobTitle : format.documentTitle);
            return;
        }
    throw ReportError(QStringLiteral("Výstupní formát „%1“ není k dispozici.").arg(choice.format));
}

} // namespace report
