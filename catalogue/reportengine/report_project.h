// SPDX-License-Identifier: GPL-2.0-or-later
// A report project: the project file of named layouts, the data connections
// its layouts read their rows through, and the output system it runs on.
#pragma once

#include "report_data.h"
#include "report_layout.h"
#include "report_document.h"

#include <QObject>
#include <memory>
#include <optional>

namespace report {

class ReportSystem;

class ReportProject : public QObject {
    Q_OBJECT
public:
    explicit ReportProject(QObject* parent = nullptr);

    // The project file, relative to the working directory; when it is not
    // there, the same name in `fallbackDir` (the program's folder) is used.
    void setProjectFile(const QString& file, const QString& fallbackDir = {});
    void setEngine(ReportSystem* system) { system_ = system; }
    // Connections are found by name (not owned).
    void addConnection(const QString& name, DataConnection* connection);

    bool isOpen() const { return project_.has_value(); }
    // Reads the project file; a missing or faulty file throws ReportError.
    void open();
    const Project& project() const { return *project_; }

    // Selects the layout to run; false (and nothing selected) when the project
    // has no layout of that name.
    bool selectReport(const QString& name);
    // Runs the selected layout on the engine. Throws ReportError.
    void execute();
    // The pages of a layout over its connection's rows, without output. Throws
    // ReportError for an unknown layout or connection.
    std::unique_ptr<ReportDocument> document(const QString& name);

private:
    QString file_;
    QString fallbackDir_;
    ReportSystem* system_ = nullptr;
    QMap<QString, DataConnection*> connections_;
    std::optional<Project> project_;
    QString selected_;
};

} // namespace report
