// SPDX-License-Identifier: GPL-2.0-or-later
// The report holder's components and the steps every print runs.
#include "form2.h"

#include "application.h"
#include "datasource.h"
#include "html_output.h"
#include "pdf_output.h"
#include "query.h"
#include "query_connection.h"
#include "report_project.h"
#include "report_system.h"
#include "shipped_data.h"
#include "show_store_error.h"
#include "store_error.h"


// Keeps one print query together with the report project and output system that print its rows.
// The constructor wires them up; printReport puts new SQL into the query and passes on to
// runReport, which uses whatever rows are there. Query1 is shared state: reopening it also changes
// what controls attached to DataSource1 show. The pointer below is set at the end of construction
// and cleared by the destructor.
TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form2");
    setWindowTitle("Reporty");
    setWindowFlag(Qt::Window);
    Query1 = new store::Query(this);
    Query1->setObjectName("Query1");
    DataSource1 = new DataSource(Query1, this);
    RvQueryConnection1 = new QueryConnection(*Query1);

    RvSystem1 = new report::ReportSystem(this);
    report::SystemSettings& s = RvSystem1->settings;
    s.optionsTitle = "Výstupní nastavení";
    s.statusTitle = "Stav výstupu";
    s.previewTitle = "Náhled tisku";
    s.statusGenerating = "Zpracovává se stránka %p";
    s.statusPrinting = "Tiskne se stránka %p";
    s.jobTitle = "Tisk seznamu filmů";
    s.waitForOkWhenDone = true;
    s.showStatus = true;
    s.printFromPreview = true;
    s.previewModal = true;
    s.previewMaximised = true;
    s.previewZoom = 100;
    // RvRenderHTML1 and RvRenderPDF1; the PDF output is configured but inactive.
    RvSystem1->addFileFormat({"Web Page (HTML)", "*.html;*.htm", true, {}, report::writeHtmlFile});
    RvSystem1->addFileFormat({"Adobe Acrobat (PDF)", "*.pdf", false, "Výstup z programu Vidrola", report::writePdfFile});

    RvProject1 = new report::ReportProject(this);
    // The project gets its folder from the place where shipped_data_file finds report.rav, not
    // from the working directory.
    RvProject1->setProjectFile("report.rav", QString::fromStdString(shipped_data_file("report.rav", "vidrola").parent_path().string()));
    RvProject1->setEngine(RvSystem1);
    RvProject1->addConnection("RvQueryConnection1", RvQueryConnection1);

    Query1->setSql("select * from vidrolfm order by cislocd");
    Query1->open();
    // Set last, so a store error thrown by the open above leaves the pointer as it was.
    Form2 = this;
}

TForm2::~TForm2()
{
    // The connection was created without a parent and refers to Query1. Deleting it here comes
    // before QWidget's destructor deletes the child Query1.
    delete RvQueryConnection1;
    // A newer instance may have taken over the pointer; it must then stay.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::printReport(const QString& sql, const QString& reportName, const QVariantMap& params)
{
    try {
        Query1->close();
        Query1->setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            Query1->setParam(it.key(), it.value());
        Query1->open();
    } catch (const store::StoreError& error) {
        // The previous rows were closed before the new SQL was tried, so the report is not run
        // after a failure.
        showStoreError(error);
        return;
    }
    runReport(reportName);
}

void TForm2::runReport(const QString& reportName)
{
    try {
        // The project is opened by the first report and reused by later ones; a failure to open it
        // is caught below like a failed run.
        if (!RvProject1->isOpen())
            RvProject1->open();
        if (!RvProject1->selectReport(reportName))
            return;
        RvProject1->execute();
    } catch (const report::ReportError& error) {
        FormApplication::showError(error.message());
    }
}
