// SPDX-License-Identifier: GPL-2.0-or-later
// One chart per figure of the statistics window, built with Qt Charts.
#pragma once

#include "catalogue_figures.h"

#include <QList>

class QChart;

struct StatisticsChart {
    QChart* chart;         // owned by the caller
    QString fileName;      // proposed name of its PNG
    int rows = 0;          // bars of a chart that takes a whole row of the window, else 0
};

// Genres, decades, languages, flag shares, loans per month, borrowers.
QList<StatisticsChart> statisticsCharts(const CatalogueFigures& figures);
