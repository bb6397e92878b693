// A report UI without dialogs for scripts and tests: answers the options
// dialog with a fixed choice and records what the dialogs would have shown.
#pragma once

#include "report_system.h"

#include <QStringList>

namespace report {

class ScriptedUi : public ReportUi {
public:
    // Nothing: the options dialog is cancelled.
    std::optional<OutputChoice> answer = OutputChoice{};
    // What was seen: offered file formats, options and status titles, status
    // texts, whether the last finish waited for OK, and the previewed report.
    QStringList offered;
    QString optionsTitle;
    QString statusTitle;
    QStringList statusTexts;
    bool waitedForOk = false;
    int finishes = 0;
    std::optional<RenderedReport> previewed;

    std::optional<OutputChoice> chooseOutput(const SystemSettings& settings, const QList<FileFormat>& formats) override
    {
        optionsTitle = settings.optionsTitle;
        offered.clear();
        for (const FileFormat& f : formats)
            offered << f.name;
        return answer;
    }
    void showStatus(const SystemSettings& settings, const QString& text) override
    {
        statusTitle = settings.statusTitle;
        statusTexts << text;
    }
    void finishStatus(const SystemSettings&, bool waitForOk) override
    {
        waitedForOk = waitForOk;
        ++finishes;
    }
    void showPreview(ReportSystem&, const RenderedReport& report) override { previewed = report; }
    bool setUpPrinter(const SystemSettings&, QPrinter&) override { return true; }
};

} // namespace report
