// SPDX-License-Identifier: GPL-2.0-or-later
// Bar charts of the catalogue's figures: categories on one axis, counts on the
// other, each bar labelled with its value.
#include "statistics_charts.h"

#include "bgrcolor.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kLanguagesShown = 12;
const QColor kBarColour(0x68, 0x95, 0xCC);
const QColor kApartColour(0x99, 0x99, 0x99);

// Tahoma's metrics leave no room for the caron of capitals (Č, Ž), which the
// charts' labels clip; DejaVu Sans keeps it.
QFont chartFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

struct Bar {
    QString label;
    double value;
    QColor colour;
};

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(chartFont(13, true));
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// One bar set per colour, so that each bar can carry its own colour: a set
// holds its value at its bars and zero elsewhere, stacked into one column.
// Horizontal charts list the first bar at the top.
QChart* barChart(const QString& title, QList<Bar> bars, bool horizontal, const QString& labelFormat = "@value")
{
    QChart* chart = newChart(title);
    if (horizontal)
        std::reverse(bars.begin(), bars.end());
    QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                            : new QStackedBarSeries;
    QList<QColor> colours;
    for (const Bar& bar : bars)
        if (!colours.contains(bar.colour))
            colours << bar.colour;
    QStringList categories;
    for (const Bar& bar : bars)
        categories << bar.label;
    double highest = 0;
    for (const QColor& colour : colours) {
        auto* set = new QBarSet(QString());
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        set->setLabelColor(colour.lightness() < 110 ? Qt::white : Qt::black);
        for (const Bar& bar : bars)
            *set << (bar.colour == colour ? bar.value : 0.0);
        series->append(set);
    }
    for (const Bar& bar : bars)
        highest = std::max(highest, bar.value);
    series->setLabelsVisible(true);
    for (QBarSet* set : series->barSets())
        set->setLabelFont(chartFont(10));
    series->setLabelsFormat(labelFormat);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideBase);
    series->setBarWidth(0.7);
    chart->addSeries(series);

    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    categoryAxis->setLabelsFont(chartFont(11));
    categoryAxis->setTruncateLabels(false);
    if (!horizontal)
        categoryAxis->setLabelsAngle(-90);
    auto* valueAxis = new QValueAxis;
    valueAxis->setRange(0, std::max(highest, 4.0));
    valueAxis->applyNiceNumbers();
    valueAxis->setLabelFormat(QStringLiteral("%d"));
    valueAxis->setLabelsFont(chartFont(10));
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);
    return chart;
}

QList<Bar> plainBars(const QList<FigureRow>& rows)
{
    QList<Bar> bars;
    for (const FigureRow& row : rows)
        bars.push_back({row.label, double(row.count), kBarColour});
    return bars;
}

QList<Bar> genreBars(const QList<FigureRow>& genres)
{
    QList<Bar> bars;
    for (const FigureRow& row : genres)
        bars.push_back({row.label, double(row.count), bgrColor(row.colour)});
    return bars;
}

QList<Bar> decadeBars(const CatalogueFigures& figures)
{
    QList<Bar> bars = plainBars(figures.decades);
    if (figures.withoutYear > 0)
        bars.push_back({QStringLiteral("bez roku"), double(figures.withoutYear), kApartColour});
    return bars;
}

// The most frequent languages, the rest summed as "ostatní".
QList<Bar> languageBars(const QList<FigureRow>& languages)
{
    QList<Bar> bars = plainBars(languages.mid(0, kLanguagesShown));
    int rest = 0;
    for (const FigureRow& row : languages.mid(kLanguagesShown))
        rest += row.count;
    if (rest > 0)
        bars.push_back({QStringLiteral("ostatní"), double(rest), kApartColour});
    return bars;
}

QList<Bar> shareBars(const CatalogueFigures& figures)
{
    const auto percent = [&figures](int count) {
        return figures.films ? std::round(100.0 * count / figures.films) : 0.0;
    };
    return {{QStringLiteral("České titulky"), percent(figures.subtitles), kBarColour},
            {QStringLiteral("Český dabing"), percent(figures.dubbing), kBarColour},
            {QStringLiteral("Stereo"), percent(figures.stereo), kBarColour},
            {QStringLiteral("Dolby Surround"), percent(figures.dolby), kBarColour}};
}

} // namespace

QList<StatisticsChart> statisticsCharts(const CatalogueFigures& figures)
{
    QChart* shares = barChart(QStringLiteral("Podíl filmů (%)"), shareBars(figures), true,
                              QStringLiteral("@value %"));
    for (QAbstractAxis* axis : shares->axes(Qt::Horizontal))
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            values->setRange(0, 100);

    QChart* months = barChart(QStringLiteral("Výpůjčky za posledních 24 měsíců"), plainBars(figures.loansByMonth),
                              false);

    return {{barChart(QStringLiteral("Filmy podle žánru"), genreBars(figures.genres), true), "zanry.png",
             int(figures.genres.size())},
            {barChart(QStringLiteral("Filmy podle desetiletí natočení"), decadeBars(figures), false), "desetileti.png"},
            {barChart(QStringLiteral("Filmy podle jazyka"), languageBars(figures.languages), true), "jazyky.png"},
            {shares, "podily.png"},
            {months, "vypujcky.png"},
            {barChart(QStringLiteral("Nejčastější vypůjčovatelé"), plainBars(figures.borrowers), true),
             "vypujcovatele.png"}};
}
