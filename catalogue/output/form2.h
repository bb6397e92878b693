// SPDX-License-Identifier: GPL-2.0-or-later
// The report holder: the print query, its data connection and the report
// project "report.rav" with the output system. Never shown.
#pragma once

#include <QVariantMap>
#include <QWidget>

class DataSource;
class QueryConnection;
namespace report {
class ReportProject;
class ReportSystem;
}
namespace store {
class Query;
}

class TForm2 : public QWidget {
    Q_OBJECT
public:
    // A window of its own that is never shown. Opens the print query on all
    // films by CD number; a store error throws.
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    store::Query* Query1;
    DataSource* DataSource1;
    QueryConnection* RvQueryConnection1;
    report::ReportProject* RvProject1;
    report::ReportSystem* RvSystem1;

    // Sets the print query to `sql` (with `params` bound), opens it and runs
    // the report `reportName` on it. Errors of the store or the engine go to
    // the default error display; an unknown report name does nothing.
    void printReport(const QString& sql, const QString& reportName, const QVariantMap& params = {});
    // Runs the report `reportName` on the rows its layout's own data
    // connection holds now; errors as printReport.
    void runReport(const QString& reportName);
};

extern TForm2* Form2;
