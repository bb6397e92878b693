// SPDX-License-Identifier: GPL-2.0-or-later
// Project file loading, layout selection and running a layout on the engine.
#include "report_project.h"

#include "project_file.h"
#include "report_system.h"

#include <QDir>
#include <QFileInfo>

namespace report {

ReportProject::ReportProject(QObject* parent) : QObject(parent) {}

void ReportProject::setProjectFile(const QString& file, const QString& fallbackDir)
{
    file_ = file;
    fallbackDir_ = fallbackDir;
    project_.reset();
}

void ReportProject::addConnection(const QString& name, DataConnection* connection)
{
    connections_.insert(name, connection);
}

void ReportProject::open()
{
    QString path = QFileInfo(file_).absoluteFilePath();
    if (!QFileInfo::exists(path) && !fallbackDir_.isEmpty() && QFileInfo::exists(QDir(fallbackDir_).filePath(file_)))
        path = QDir(fallbackDir_).filePath(file_);
    project_ = loadProject(path);
}

bool ReportProject::selectReport(const QString& name)
{
    selected_.clear();
    if (!isOpen() || !project_->layouts.contains(name))
        return false;
    selected_ = name;
    return true;
}

std::unique_ptr<ReportDocument> ReportProject::document(const QString& name)
{
    if (!isOpen())
        open();
    const auto layout = project_->layouts.constFind(name);
    if (layout == project_->layouts.constEnd())
        throw ReportError(QStringLiteral("Sestava „%1“ v projektu není.").arg(name));
    DataConnection* data = connections_.value(layout->connection);
    if (!data)
        throw ReportError(QStringLiteral("Sestava „%1“ čte data „%2“, která program nenabízí.")
                              .arg(name, layout->connection));
    return std::make_unique<ReportDocument>(*layout, *data, QFileInfo(project_->filePath).absolutePath());
}

void ReportProject::execute()
{
    if (selected_.isEmpty() || !system_)
        return;
    const std::unique_ptr<ReportDocument> pages = document(selected_);
    system_->execute(*pages);
}

} // namespace report
