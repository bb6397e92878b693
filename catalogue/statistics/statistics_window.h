// SPDX-License-Identifier: GPL-2.0-or-later
// "Statistika": the catalogue's figures as charts, each of which can be saved as PNG.
#pragma once

#include "catalogue_figures.h"

#include <QDialog>
#include <QList>

class QChartView;

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    StatisticsWindow(QWidget* owner, const CatalogueFigures& figures);

    const QList<QChartView*>& chartViews() const { return views_; }
    // Writes the chart's picture as a PNG file whole; returns the message of a
    // failure (naming the file and the reason), or an empty text.
    QString saveChart(int index, const QString& path) const;

private:
    void askAndSave(int index, const QString& proposedName);

    QList<QChartView*> views_;
};
