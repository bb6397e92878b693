// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-print-pdf OUTDIR [GENRE]: runs the five print commands on the catalogue
// in the working directory with the printer as destination, set to print to the
// file OUTDIR/<layout>.pdf, which the report engine's own PDF writer writes
// (printReport hands it a printer that prints to a PDF file); GENRE (default:
// the current film's) is the genre list's choice. For looking at the layouts
// (pdftoppm makes PNGs).
#include "application.h"
#include "datamodule.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "report_system.h"
#include "scripted_ui.h"
#include "startup.h"
#include "table.h"
#include "tool_arguments.h"

#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <cstdio>

namespace {
constexpr const char* kUsage = "Použití: %s SLOŽKA [ŽÁNR]\n"
                               "Vytiskne pět sestav katalogu z pracovní složky do souborů\n"
                               "SLOŽKA/<sestava>.pdf; ŽÁNR je volba seznamu žánrů (jinak žánr\n"
                               "současného filmu).\n";
}

int main(int argc, char** argv)
{
    const tool::Arguments args = tool::parse(argc, argv);
    const bool usable = !args.operands.isEmpty() && args.operands.size() <= 2;
    if (const auto status = tool::earlyExit(args, usable, argv, kUsage, "Neznámá volba „%s“.\n"))
        return *status;
    FormApplication app(argc, argv);
    setUpApplication();
    const QDir out(args.operands[0]);
    QDir().mkpath(out.path());
    bool failed = false;
    FormApplication::setErrorDisplay([](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    if (!createCatalogueWindows())
        return 1;

    auto ui = std::make_unique<report::ScriptedUi>();
    ui->answer = report::OutputChoice{report::Destination::Printer, {}, {}};
    Form2->RvSystem1->setUi(std::move(ui));
    QString file;
    Form2->RvSystem1->setPrinterSetup([&file](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    });
    const struct {
        const char* layout;
        void (TDM::*handler)();
    } commands[] = {{"SeznamFilmu", &TDM::iskseznamufilm1Click},
                    {"Detailniseznam", &TDM::iskdetailnhoseznamufilm1Click},
                    {"Obalnacd", &TDM::iskobalunaCD1Click},
                    {"Seznamvypuc", &TDM::iskseznamuvypjenchCD1Click}};
    for (const auto& c : commands) {
        file = out.filePath(QString(c.layout) + ".pdf");
        (DM->*c.handler)();
        failed |= !QFile::exists(file);
    }
    {
        TForm3 form(*DM->zanr, *Form2, Form1);
        form.ComboBox1->setEditable(true);
        form.ComboBox1->setCurrentText(args.operands.size() > 1 ? args.operands[1]
                                                                : DM->vidrolfm->field("Zanr").asString());
        file = out.filePath("Seznamzanr.pdf");
        form.Label30Click();
        failed |= !QFile::exists(file);
    }
    destroyCatalogueWindows();
    return failed ? 1 : 0;
}
