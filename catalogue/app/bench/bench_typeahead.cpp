// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-typeahead [--films N]: the title search's type-ahead on a
// catalogue of N films (100 000 by default): the time from the dialog's opening
// until its titles are sorted, then each typed key's, from the key event to the film made current,
// in title and CD order, for the Czech and the original title, matching or not;
// then the slowest opening, the slowest key, the longest stall of the GUI
// thread and the peak memory.
#include "application.h"
#include "bench_arguments.h"
#include "bench_windows.h"
#include "datamodule.h"
#include "filmlookupbox.h"
#include "form1.h"
#include "form9.h"
#include "peak_memory.h"
#include "stall_meter.h"
#include "startup.h"
#include "table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

double slowestOpen = 0;
double slowestKey = 0;

struct Timing {
    int keys = 0;
    double total = 0;
    double slowest = 0;
};

// Types `text` into the box, one key event per character, each timed.
void typeTimed(FilmLookupBox* box, const QString& text, Timing& timing)
{
    for (const QChar ch : text) {
        QElapsedTimer timer;
        timer.start();
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        QCoreApplication::processEvents();  // one event-loop turn a key, as typing gives
        timing.total += ms;
        timing.slowest = std::max(timing.slowest, ms);
        ++timing.keys;
    }
}

void report(const char* what, double openMs, double sortedMs, const Timing& t, const QString& found)
{
    std::printf("%-44s dialog opens in %5.0f ms, titles sorted %5.0f ms later; %3d keys, %5.2f ms a key, slowest "
                "%5.2f ms (current: \"%s\")\n",
                what, openMs, sortedMs, t.keys, t.total / std::max(1, t.keys), t.slowest, found.toUtf8().constData());
}

// A fresh dialog for each run, so each starts with an empty search text.
void run(const char* what, const char* field, const QStringList& words)
{
    QElapsedTimer opening;
    opening.start();
    TForm9 dialog(Form1);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        std::exit(1);
    const double openMs = double(opening.nsecsElapsed()) / 1e6;
    FilmLookupBox* box = QString(field) == "TitulCZ" ? dialog.DBLookupComboBox1 : dialog.DBLookupComboBox2;
    box->setFocus();
    // Keys typed before the titles are sorted wait for them; the keys timed here are those after.
    QElapsedTimer sorting;
    sorting.start();
    while (!DM->vidrolfm->prefixSearchReady(field))
        QTest::qWait(5);
    const double sortedMs = double(sorting.nsecsElapsed()) / 1e6;
    Timing timing;
    for (const QString& text : words) {
        QTest::keyClick(box, Qt::Key_Backspace);
        typeTimed(box, text, timing);
    }
    report(what, openMs, sortedMs, timing, DM->vidrolfm->field(field).asString());
    slowestOpen = std::max(slowestOpen, openMs);
    slowestKey = std::max(slowestKey, timing.slowest);
}
}

int main(int argc, char** argv)
{
    const char* helpText =
        "Usage: %s [--films N]\nMeasures the title search's type-ahead on a new catalogue of N films (default 100000).\n";
    bench::BenchArguments arguments;
    if (const auto status = bench::parseBenchArguments(argc, argv, helpText, 100000, 0, arguments))
        return *status;
    const int films = arguments.films;
    QTemporaryDir folder;
    bench::enterWindowCatalogue(folder.path(), films);

    FormApplication app(argc, argv);
    if (!bench::showCatalogueWindows())
        return 1;

    // Titles of the generated catalogue: adjective, noun, tail ("Zlatý drak se vrací").
    const QStringList czech = {"Zlatý drak se vrací", "černý KŮŇ", "Poslední ostrov II", "ž", "tichý les: Návrat"};
    const QStringList missing = {"Zlatý drax", "qqqq", "Malý řekax"};
    const QStringList original = {"Film number 99999", "film NUMBER 5", "Film number 12x"};
    std::printf("films: %d\n", films);
    bench::StallMeter stalls;
    DM->ditpodleNzvufilnu1Click();
    run("title order, Czech title, matching", "TitulCZ", czech);
    run("title order, Czech title, dropped characters", "TitulCZ", missing);
    run("title order, original title", "TitulEN", original);
    DM->zenpodleslaCD1Click();
    run("CD order, Czech title, matching", "TitulCZ", czech);
    run("CD order, Czech title, dropped characters", "TitulCZ", missing);
    run("CD order, original title", "TitulEN", original);
    std::printf("title search: slowest opening %.1f ms, slowest key %.2f ms; worst stall on the GUI thread %.1f ms; "
                "peak memory %.1f MB\n",
                slowestOpen, slowestKey, stalls.worstMs(), double(bench::peakRssKiB()) / 1024.0);
    destroyCatalogueWindows();
    return 0;
}
