// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-print [--films N] [--layout NAME] [--output KIND] [--font FAMILY] [FOLDER]:
// builds a catalogue of N films (in FOLDER, or a temporary folder) and runs
// the print layouts on it as the print commands do, each output in a process
// of its own so that its peak memory is its own: time to the first page, total
// time, pages, peak resident memory and the size of the file written.
#include "bench_arguments.h"
#include "big_catalogue.h"
#include "html_output.h"
#include "page_painter.h"
#include "pdf_output.h"
#include "peak_memory.h"
#include "query.h"
#include "query_connection.h"
#include "report_project.h"
#include "store_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kDefaultFilms = 100000;
constexpr const char* kUsage =
    "Usage: %s [--films N] [--layout NAME] [--output preview|pdf|html|print] [--font FAMILY] [FOLDER]\n"
    "Builds a catalogue of N films (default 100000) in FOLDER, or in a temporary folder,\n"
    "unless FOLDER holds one, and runs the print layouts (default: all five) to each\n"
    "output (default: all four, and the PDF file once more in Cantarell, a font with\n"
    "CFF outlines), printing the time to the first page, the total time, the pages,\n"
    "the peak memory and the file's size of each. --font sets every text's font.\n";

const QStringList kLayouts = {"SeznamFilmu", "Detailniseznam", "Obalnacd", "Seznamvypuc", "Seznamzanr"};
const QStringList kOutputs = {"preview", "pdf", "html", "print"};
// The PDF output is also measured in this font: its glyphs are CFF outlines.
const QString kCffFont = QStringLiteral("Cantarell");

// This process's CPU time: on a busy machine it shows what the output itself costs.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The print query of a layout, as its command sets it.
void setQuery(store::Query& query, const QString& layout)
{
    if (layout == "SeznamFilmu" || layout == "Detailniseznam") {
        query.setSql(R"(select * from vidrolfm WHERE NOT (Zanr="porno") order by cislocd)");
    } else if (layout == "Obalnacd") {
        query.setSql(R"(select * from vidrolfm where ID="1")");
    } else if (layout == "Seznamvypuc") {
        query.setSql(R"(select * from vidrolfm where pujcenokomu<>"" order by pujcenokdy)");
    } else {
        store::Query first;
        first.setSql("select zanr from vidrolfm where cislocd=1");
        first.open();
        query.setSql("select * from vidrolfm where upper(zanr)=upper(:zanr) order by cislocd");
        query.setParam("zanr", first.textAt(0, 0));
    }
    query.open();
}

// The shipped project with every font set to `family`, written into `folder`.
QString projectInFont(const QString& family, const QString& folder)
{
    QFile shipped(QDir(QCoreApplication::applicationDirPath()).filePath("report.rav"));
    if (!shipped.open(QIODevice::ReadOnly))
        throw report::ReportError("report.rav: " + shipped.errorString());
    QString text = QString::fromUtf8(shipped.readAll());
    text.replace(QRegularExpression(R"re(\bfont( |=)"[^"]*")re"), "font\\1\"" + family + '"');
    const QString path = QDir(folder).filePath("bench-report.rav");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        throw report::ReportError(path + ": " + out.errorString());
    return path;
}

// One layout to one output in this process.
int runOne(const QString& layout, const QString& output, const QString& font, const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    QDir::setCurrent(folder);
    store::Query query;
    setQuery(query, layout);
    QueryConnection connection(query);
    report::ReportProject project;
    if (font.isEmpty())
        project.setProjectFile("report.rav", QCoreApplication::applicationDirPath());
    else
        project.setProjectFile(projectInFont(font, folder));
    project.addConnection("RvQueryConnection1", &connection);
    const auto document = project.document(layout);
    qint64 firstPage = -1;
    double firstPageCpu = 0;
    const auto progress = [&](int) {
        if (firstPage < 0) {
            firstPage = clock.elapsed();
            firstPageCpu = cpuMs();
        }
        return true;
    };
    const QString out = QDir(folder).filePath("bench-" + layout + (output == "html" ? ".html" : ".pdf"));
    if (output == "preview") {
        // What the preview does: the first page at once, then the count and the last page.
        document->countPages(QDeadlineTimer(0));
        report::pageImage(document->page(0), document->pageSize(), 96);
        progress(1);
        document->countPages();
        report::pageImage(document->page(document->countedPages() - 1), document->pageSize(), 96);
    } else if (output == "pdf") {
        report::writePdfFile(out, *document, "Výstup z programu Vidrola", progress);
    } else if (output == "html") {
        report::writeHtmlFile(out, *document, "Tisk seznamu filmů", progress);
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        report::printReport(printer, *document, progress);
    }
    const qint64 elapsed = clock.elapsed();
    const QString kind = font.isEmpty() ? output : output + '/' + font;
    const QString size = QFileInfo::exists(out) ? QString::asprintf("  file %7.1f MB", QFileInfo(out).size() / 1048576.0)
                                                : QString();
    std::printf("%-15s %-14s first page %6lld ms (CPU %6.0f)  total %7lld ms (CPU %6.0f)  %6d pages  peak %4ld MB%s\n",
                qPrintable(layout), qPrintable(kind), firstPage, firstPageCpu, elapsed, cpuMs(),
                document->countedPages(), bench::peakRssKiB() / 1024, qPrintable(size));
    std::fflush(stdout);
    QFile::remove(out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const tool::Arguments args = tool::parse(argc, argv, {"--films", "--layout", "--output", "--font"});
    bool countOk = true;
    const QString filmsText = tool::value(argc, argv, "--films");
    const int films = filmsText.isEmpty() ? kDefaultFilms : filmsText.toInt(&countOk);
    const QString layout = tool::value(argc, argv, "--layout");
    const QString output = tool::value(argc, argv, "--output");
    const QString font = tool::value(argc, argv, "--font");
    const bool usable = args.operands.size() <= 1 && countOk && films >= 1
                        && (layout.isEmpty() || kLayouts.contains(layout))
                        && (output.isEmpty() || kOutputs.contains(output));
    if (const auto status = tool::earlyExit(args, usable, argv, kUsage, "Unknown option %s\n"))
        return *status;
    QGuiApplication app(argc, argv);
    try {
        QTemporaryDir temporary;
        const QString folder = QFileInfo(args.operands.value(0, temporary.path())).absoluteFilePath();
        if (!QFileInfo::exists(QDir(folder).filePath("vidrolfm.db"))) {
            QElapsedTimer timer;
            timer.start();
            bench::writeBigCatalogue(folder, films);
            std::printf("catalogue of %d films written in %lld ms\n", films, timer.elapsed());
            std::fflush(stdout);
        }
        if (!layout.isEmpty() && !output.isEmpty())
            return runOne(layout, output, font, folder);
        const auto runChild = [&](const QString& l, const QString& o, const QString& f) {
            QStringList arguments{"--layout", l, "--output", o};
            if (!f.isEmpty())
                arguments << "--font" << f;
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QCoreApplication::applicationFilePath(), arguments << folder);
            child.waitForFinished(-1);
        };
        for (const QString& l : layout.isEmpty() ? kLayouts : QStringList{layout})
            for (const QString& o : output.isEmpty() ? kOutputs : QStringList{output}) {
                runChild(l, o, font);
                if (o == "pdf" && font.isEmpty())
                    runChild(l, o, kCffFont);
            }
    } catch (const store::StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    } catch (const report::ReportError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
