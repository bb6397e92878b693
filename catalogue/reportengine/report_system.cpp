// SPDX-License-Identifier: GPL-2.0-or-later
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

bool ReportSystem::status(const QString& text, int page)
{
    return !settings.showStatus || ui_->showStatus(settings, QString(text).replace("%p", QString::number(page)));
}

void ReportSystem::execute(ReportDocument& document)
{
    const std::optional<OutputChoice> choice = ui_->chooseOutput(settings, offeredFormats());
    if (!choice)
        return;
    const auto generating = [this](int page) { return status(settings.statusGenerating, page); };
    bool done = true;
    try {
        switch (choice->destination) {
        case Destination::Preview:
            // The first page only; the preview counts the rest while shown.
            document.countPages(QDeadlineTimer(0), generating);
            break;
        case Destination::Printer:
            done = document.countPages(QDeadlineTimer(QDeadlineTimer::Forever), generating) && printPages(document);
            break;
        case Destination::File:
            done = document.countPages(QDeadlineTimer(QDeadlineTimer::Forever), generating)
                   && writeFile(*choice, document);
            break;
        }
    } catch (const ReportError&) {
        if (settings.showStatus)
            ui_->finishStatus(settings, false);
        throw;
    }
    const bool preview = choice->destination == Destination::Preview;
    if (settings.showStatus)
        ui_->finishStatus(settings, done && settings.waitForOkWhenDone && !preview);
    if (preview)
        ui_->showPreview(*this, document);
}

bool ReportSystem::print(ReportDocument& document)
{
    bool done = false;
    try {
        done = document.countPages(QDeadlineTimer(QDeadlineTimer::Forever),
                                   [this](int page) { return status(settings.statusGenerating, page); })
               && printPages(document);
    } catch (const ReportError&) {
        if (settings.showStatus)
            ui_->finishStatus(settings, false);
        throw;
    }
    if (settings.showStatus)
        ui_->finishStatus(settings, done && settings.waitForOkWhenDone);
    return done;
}

bool ReportSystem::printPages(ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(settings.jobTitle);
    if (printerSetup_)
        printerSetup_(printer);
    else if (!ui_->setUpPrinter(settings, printer))
        return false;
    if (!printer.isValid())
        throw ReportError(QStringLiteral("Není k dispozici žádná tiskárna."));
    return printReport(printer, document, [this](int page) { return status(settings.statusPrinting, page); });
}

bool ReportSystem::writeFile(const OutputChoice& choice, ReportDocument& document)
{
    for (const FileFormat& format : formats_)
        if (format.active && format.name == choice.format)
            return format.write(choice.fileName, document,
                                format.documentTitle.isEmpty() ? settings.jobTitle : format.documentTitle,
                                [this](int page) { return status(settings.statusGenerating, page); });
    throw ReportError(QStringLiteral("Výstupní formát „%1“ není k dispozici.").arg(choice.format));
}

} // namespace report
