// SPDX-License-Identifier: GPL-2.0-or-later
// vidrola-bench-search [--films N]: "Hledat všude" on a catalogue of N films
// (100 000 by default): how long the word index takes to read in the
// background and the longest stall of the window meanwhile, then the time of
// each typed key from the key event to the grid filled, and of a post while
// the window is open.
#include "application.h"
#include "bench_arguments.h"
#include "bench_windows.h"
#include "datamodule.h"
#include "form1.h"
#include "searchwindow.h"
#include "startup.h"
#include "table.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Types `text` into an emptied box, one key event per character, each timed.
void typeTimed(SearchEverywhereWindow& window, const QString& text)
{
    window.Edit1->clear();
    double total = 0, slowest = 0;
    for (const QChar ch : text) {
        QElapsedTimer timer;
        timer.start();
        QTest::sendKeyEvent(QTest::Click, window.Edit1, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        const double ms = msSince(timer);
        total += ms;
        slowest = std::max(slowest, ms);
    }
    std::printf("%-28s %3d keys, %7.2f ms a key, slowest %7.2f ms, found %s\n",
                ("\"" + text + "\"").toUtf8().constData(), int(text.size()), total / std::max<qsizetype>(1, text.size()),
                slowest, window.LabelPocet->text().toUtf8().constData());
}

}

int main(int argc, char** argv)
{
    const char* helpText =
        "Usage: %s [--films N]\nMeasures the search over every text field on a new catalogue of N films (default 100000).\n";
    bench::BenchArguments arguments;
    if (const auto status = bench::parseBenchArguments(argc, argv, helpText, 100000, 0, arguments))
        return *status;
    const int films = arguments.films;
    QTemporaryDir folder;
    bench::enterWindowCatalogue(folder.path(), films);

    FormApplication app(argc, argv);
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!bench::showCatalogueWindows())
        return 1;
    std::printf("films: %d\n", films);

    // The index is read in the background from the window's first opening; the window keeps
    // answering: the longest gap between two ticks of a 10 ms timer.
    QElapsedTimer gap;
    gap.start();
    double longestStall = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, msSince(gap));
        gap.restart();
    });
    tick.start(10);
    SearchWindow->showAndFocus();
    while (!DM->vidrolfm->wordSearchReady())
        QTest::qWait(10);
    tick.stop();
    std::printf("word index read in the background in %.0f ms after start (window opened at once); longest stall of the window meanwhile %.0f ms\n",
                msSince(sinceStart), longestStall);
    QElapsedTimer first;
    first.start();
    DM->vidrolfm->positionsContaining("a");
    std::printf("first search after the read (takes the index over): %.1f ms\n", msSince(first));

    // Titles of the generated catalogue: adjective, noun, tail ("Zlatý drak se vrací").
    for (const char* text : {"zlaty drak", "KUN", "cerny kun se vraci", "ostrov navrat", "o", "qqqq", "99999"})
        typeTimed(*SearchWindow, text);
    DM->ditpodleNzvufilnu1Click();
    std::printf("title order:\n");
    typeTimed(*SearchWindow, "zlaty drak");
    typeTimed(*SearchWindow, "o");

    SearchWindow->Edit1->setText("zlaty");
    QApplication::processEvents();
    QElapsedTimer post;
    post.start();
    DM->vidrolfm->edit();
    DM->vidrolfm->field("TitulCZ").setAsString("Zlatý poklad");
    DM->vidrolfm->post();
    QApplication::processEvents();
    std::printf("post while open, to the grid searched again: %.1f ms, found %s\n", msSince(post),
                SearchWindow->LabelPocet->text().toUtf8().constData());
    destroyCatalogueWindows();
    return 0;
}
