// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: arbitrary bytes as the report project file, read as the
// print commands read it; every layout it holds is then laid out on all its
// pages over three films, as the preview and the outputs lay it out.
#include "input_file.h"
#include "project_file.h"
#include "report_document.h"

#include <QGuiApplication>
#include <QList>
#include <QMap>
#include <cstdint>

namespace {

using Row = QMap<QString, QString>;

const QList<Row> kFilms = {
    {{"ID", "1"}, {"CisloCD", "1"}, {"TitulCZ", "Vykoupení z věznice Shawshank"},
     {"TitulEN", "The Shawshank Redemption"}, {"Zanr", "Drama"}, {"Delka", "2:22"}, {"Stav", "{titulky} {stereo} "},
     {"Pozn", "Dlouhá poznámka, která se zalomí do několika řádků.\r\nA druhý odstavec za koncem řádku."}},
    {{"ID", "2"}, {"CisloCD", "2"}},
    {{"ID", "3"}, {"CisloCD", "3"}, {"TitulCZ", "Kmotr"}, {"Pujcenokomu", "Jan Novák"}, {"Pujcenokdy", "1.2.2024"}},
};

struct Films : report::DataConnection {
    struct Cursor : report::RowCursor {
        int at = -1;
        bool next() override { return ++at < kFilms.size(); }
        QString text(const QString& field) override { return kFilms.value(at).value(field); }
    };
    int rowCount() override { return int(kFilms.size()); }
    std::unique_ptr<report::RowCursor> rows() override { return std::make_unique<Cursor>(); }
};

const InputFile* input = nullptr;

} // namespace

// Fontconfig keeps its font cache until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "report_project_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings (a font size it ignores) would drown the fuzzer's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QGuiApplication(argc, argv);
    input = new InputFile(QStringLiteral("report.rav"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const report::Project project = report::loadProject(input->write(data, size));
        Films films;
        for (const report::Layout& layout : project.layouts) {
            report::ReportDocument document(layout, films, input->folder());
            report::renderAll(document);
        }
    } catch (const report::ReportError&) {
    }
    return 0;
}
