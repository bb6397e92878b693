// SPDX-License-Identifier: GPL-2.0-or-later
// Timings of the store as the catalogue uses it at start, when switching the
// order, locating a CD and scrolling the film grid, plus peak memory.
#include "measure_store.h"

#include "peak_memory.h"
#include "query.h"
#include "table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {
namespace {

// Wall time and this process's CPU time: on a busy machine the CPU time shows
// what the store itself costs.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() {
        wall_.restart();
        cpuStart_ = cpuNow();
    }
    double wallMs() const { return double(wall_.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return cpuNow() - cpuStart_; }

private:
    static double cpuNow() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    QElapsedTimer wall_;
    double cpuStart_ = 0;
};

struct Timing {
    double wall = 0, cpu = 0;
};

Timing take(const Stopwatch& watch) { return {watch.wallMs(), watch.cpuMs()}; }

void report(const char* what, Timing t, double target) {
    std::printf("%-44s %9.2f ms wall %9.2f ms CPU  (target < %g ms) %s\n", what, t.wall, t.cpu, target,
                t.wall < target ? "OK" : (t.cpu < target ? "OVER wall, OK CPU (busy machine)" : "OVER"));
}

// What the film display reads of the current film.
void showCurrentFilm(store::Table& films) {
    for (const char* name : {"CisloCD", "TitulCZ", "TitulEN", "Delka", "Produkce", "Zanr", "Jazykfilmu",
                             "Kvalitafilmu", "Roknatoceni", "PocetCD", "Pozn", "Pujcenokomu", "Pujcenokdy",
                             "TitulkyCZ", "DubbingCZ", "Stereo", "Dolby"})
        films.field(QString::fromLatin1(name)).asString();
}

} // namespace

int measureStore() {
    Stopwatch watch;
    store::Table films(QStringLiteral("vidrolfm.db"));
    films.setIndexName(QStringLiteral("index_CD"));
    films.open();
    films.prepareOrder(QStringLiteral("Index_Titul"));  // as the data module does
    showCurrentFilm(films);
    const Timing firstFilm = take(watch);

    store::Table quality(QStringLiteral("quality.db"));
    quality.open();
    store::Table loans(QStringLiteral("pujcovna.db"));
    loans.open();
    store::Table genres(QStringLiteral("zanr.db"));
    genres.setIndexFieldNames(QStringLiteral("Zanr"));
    genres.open();
    store::Query history;
    history.setSql(QStringLiteral("select * from pujcovna where cislocd=(:cd) order by DatumPujceni desc"));
    history.setParam(QStringLiteral("cd"), films.field(QStringLiteral("CisloCD")).value());
    history.open();
    history.recordCount();
    store::Query print;
    print.setSql(QStringLiteral("select * from vidrolfm order by cislocd"));
    print.open();
    const Timing startData = take(watch);

    const int count = films.recordCount();
    films.moveBy(count / 3);
    // A user needs a second or so to reach the sort command.
    QThread::msleep(1000);
    watch.restart();
    films.setIndexName(QStringLiteral("Index_Titul"));
    const Timing toTitle = take(watch);
    watch.restart();
    films.setIndexName(QStringLiteral("Index_CD"));
    const Timing toCd = take(watch);
    watch.restart();
    films.setIndexName(QStringLiteral("Index_Titul"));
    const Timing toTitleAgain = take(watch);

    // Locate in title order (the index lookup) and in CD order (in memory).
    QRandomGenerator random(7);
    Timing locateWorst, locateSum;
    const int locates = 500;
    for (int i = 0; i < locates; ++i) {
        if (i == locates / 2)
            films.setIndexName(QStringLiteral("Index_CD"));
        const QString wanted = QString::number(1 + random.bounded(count));
        watch.restart();
        films.locate(QStringLiteral("CisloCD"), wanted);
        const Timing t = take(watch);
        locateSum = {locateSum.wall + t.wall, locateSum.cpu + t.cpu};
        locateWorst = {std::max(locateWorst.wall, t.wall), std::max(locateWorst.cpu, t.cpu)};
    }

    // Scroll the grid through every film, a page of 30 rows at a time: both
    // columns and the colour rule (genre lookup, lending state) for each row.
    const int cd = films.fieldIndex(QStringLiteral("CisloCD"));
    const int title = films.fieldIndex(QStringLiteral("TitulCZ"));
    const int genre = films.fieldIndex(QStringLiteral("Zanr"));
    const int lent = films.fieldIndex(QStringLiteral("Pujcenokomu"));
    const int page = 30;
    Timing pageWorst;
    Stopwatch scroll;
    for (int top = 0; top < count; top += page) {
        watch.restart();
        for (int row = top; row < std::min(count, top + page); ++row) {
            films.textAt(row, cd);
            films.textAt(row, title);
            genres.locate(QStringLiteral("Zanr"), films.textAt(row, genre));
            genres.field(QStringLiteral("Barva")).asInteger();
            films.textAt(row, lent);
        }
        const Timing t = take(watch);
        pageWorst = {std::max(pageWorst.wall, t.wall), std::max(pageWorst.cpu, t.cpu)};
    }
    const Timing scrollAll = take(scroll);

    // Moving film by film as the export does, with the history query rebuilt
    // after each move as the data module's handler does.
    const int moves = 2000;
    films.first();
    watch.restart();
    for (int i = 0; i < moves; ++i) {
        films.next();
        showCurrentFilm(films);
        history.close();
        history.setParam(QStringLiteral("cd"), films.field(QStringLiteral("CisloCD")).value());
        history.open();
        history.recordCount();
    }
    const Timing walk = take(watch);

    std::printf("Films: %d, loans: %d, genres: %d\n", count, loans.recordCount(), genres.recordCount());
    report("Open film table and show the first film", firstFilm, 1000);
    report("  ... with all start-up tables and queries", startData, 1000);
    report("Order switch to title (first, 1 s after start)", toTitle, 300);
    report("Order switch back to CD", toCd, 300);
    report("Order switch to title again", toTitleAgain, 300);
    report("Locate by CisloCD (average of 500)", {locateSum.wall / locates, locateSum.cpu / locates}, 5);
    report("Locate by CisloCD (worst of 500)", locateWorst, 5);
    report("Grid page of 30 rows with colours (worst)", pageWorst, 16);
    std::printf("%-44s %9.2f ms wall %9.2f ms CPU  for all %d rows\n", "Grid scroll through every film",
                scrollAll.wall, scrollAll.cpu, count);
    report("Next film with history rebuilt (average)", {walk.wall / moves, walk.cpu / moves}, 16);
    watch.restart();
    const int printRows = print.recordCount();
    report("Print query of all films, first read", take(watch), 1000);
    std::printf("%-44s %9.2f MB  (target < 200 MB) %s\n", "Peak memory (VmHWM)", double(bench::peakRssKiB()) / 1024.0,
                bench::peakRssKiB() < 200 * 1024 ? "OK" : "OVER");
    return printRows == count ? 0 : 1;
}

} // namespace bench
