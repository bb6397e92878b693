// SPDX-License-Identifier: GPL-2.0-or-later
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
    // The status text at which the user stops the output (1: the first); 0: never.
    int stopAtStatus = 0;
    std::optional<RenderedReport> previewed;

    std::optional<OutputChoice> chooseOutput(const SystemSettings& settings, const QList<FileFormat>& formats) override
    {
        optionsTitle = settings.optionsTitle;
        offered.clear();
        for (const FileFormat& f : formats)
            offered << f.name;
        return answer;
    }
    bool showStatus(const SystemSettings& settings, const QString& text) override
    {
        statusTitle = settings.statusTitle;
        statusTexts << text;
        return stopAtStatus == 0 || statusTexts.size() < stopAtStatus;
    }
    void finishStatus(const SystemSettings&, bool waitForOk) override
    {
        waitedForOk = waitForOk;
        ++finishes;
    }
    // Takes every page of the previewed document.
    void showPreview(ReportSystem&, ReportDocument& document) override { previewed = renderAll(document); }
    bool setUpPrinter(const SystemSettings&, QPrinter&) override { return true; }
};

} // namespace report
