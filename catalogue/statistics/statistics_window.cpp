// SPDX-License-Identifier: GPL-2.0-or-later
// The statistics window: a summary line over a scrolled grid of charts, two
// in a row, each with its own save button.
#include "statistics_window.h"

#include "application.h"
#include "bgrcolor.h"
#include "dialogcolours.h"
#include "formbackground.h"
#include "formfont.h"
#include "savedialog.h"
#include "statistics_charts.h"
#include "whole_file_writer.h"

#include <QBuffer>
#include <QChartView>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr QSize kChartSize(450, 300);
constexpr int kRowHeight = 20;  // per bar of a chart that takes a whole row

QString summaryText(const CatalogueFigures& figures)
{
    QString text = QStringLiteral("Filmů v katalogu: %1    Celková délka: %2").arg(figures.films)
                       .arg(runningTimeText(figures.runningSeconds));
    if (figures.films > 0)
        text += QStringLiteral("    Průměrně na film: %1").arg(runningTimeText(figures.runningSeconds / figures.films));
    return text;
}

} // namespace

StatisticsWindow::StatisticsWindow(QWidget* owner, const CatalogueFigures& figures) : QDialog(owner)
{
    setObjectName("Statistika");
    setWindowTitle("Statistika");
    setModal(true);
    setFormBackground(*this, dialogcolour::body);

    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(summaryText(figures), this);
    summary->setObjectName("Souhrn");
    summary->setFont(formFont(13, true));
    QPalette pal = summary->palette();
    pal.setColor(QPalette::WindowText, bgrColor(dialogcolour::caption));
    summary->setPalette(pal);
    layout->addWidget(summary);

    auto* grid = new QWidget;
    setFormBackground(*grid, dialogcolour::body);
    auto* cells = new QGridLayout(grid);
    const QList<StatisticsChart> charts = statisticsCharts(figures);
    int cellIndex = 0;
    for (int i = 0; i < charts.size(); ++i) {
        auto* view = new QChartView(charts[i].chart);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(kChartSize);
        if (charts[i].rows)
            view->setMinimumHeight(std::max(kChartSize.height(), kRowHeight * charts[i].rows + 90));
        views_ << view;
        auto* save = new QPushButton("Uložit jako PNG…");
        save->setObjectName(QStringLiteral("UlozitPNG%1").arg(i + 1));
        const QString name = charts[i].fileName;
        connect(save, &QPushButton::clicked, this, [this, i, name] { askAndSave(i, name); });
        auto* cell = new QVBoxLayout;
        cell->addWidget(view);
        cell->addWidget(save, 0, Qt::AlignRight);
        // A chart of many bars takes a row of its own.
        if (charts[i].rows) {
            cellIndex += cellIndex % 2;
            cells->addLayout(cell, cellIndex / 2, 0, 1, 2);
            cellIndex += 2;
        } else {
            cells->addLayout(cell, cellIndex / 2, cellIndex % 2);
            ++cellIndex;
        }
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(grid);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto* close = new QPushButton("Zavřít", this);
    close->setObjectName("Zavrit");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(QSize(980, 720).boundedTo(screen()->availableGeometry().size()));
}

QString StatisticsWindow::saveChart(int index, const QString& path) const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!views_.at(index)->grab().save(&buffer, "PNG"))
        return QStringLiteral("Obrázek grafu pro soubor „%1“ nelze vytvořit.").arg(QDir::toNativeSeparators(path));
    return writeWholeFile(path, png);
}

void StatisticsWindow::askAndSave(int index, const QString& proposedName)
{
    const QString path = askFileToSave(this, "Uložit graf jako PNG", "Obrázek PNG (*.png)", "png", proposedName);
    if (path.isEmpty())
        return;
    const QString failure = saveChart(index, path);
    if (!failure.isEmpty())
        FormApplication::showError(failure);
}
