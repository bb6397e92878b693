// Counting the catalogue's figures: genres, decades, languages, flags,
// running time, loans per month and the most frequent borrowers.
#include "catalogue_figures.h"

#include "czech_order.h"
#include "dataset.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>

namespace {

// Most first; equal counts in alphabetical order.
QList<FigureRow> sortedRows(const QHash<QString, int>& counts)
{
    QList<FigureRow> rows;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        rows.push_back({it.key(), it.value()});
    std::sort(rows.begin(), rows.end(), [](const FigureRow& a, const FigureRow& b) {
        return a.count != b.count ? a.count > b.count : store::czechCompare(a.label, b.label) < 0;
    });
    return rows;
}

// The first number of exactly four digits in the text, or -1.
int yearOf(const QString& text)
{
    static const QRegularExpression year(QStringLiteral("(?<![0-9])[0-9]{4}(?![0-9])"));
    const auto match = year.match(text);
    return match.hasMatch() ? match.captured().toInt() : -1;
}

QString orEmpty(const QString& text, const char* empty)
{
    return text.trimmed().isEmpty() ? QString::fromUtf8(empty) : text;
}

} // namespace

CatalogueFigures countFigures(store::DataSet& films, store::DataSet& genres, store::DataSet& loans,
                              const QDate& today)
{
    CatalogueFigures figures;

    QHash<QString, quint32> genreColours;
    const int genreName = genres.fieldIndex(QStringLiteral("Zanr"));
    const int genreColour = genres.fieldIndex(QStringLiteral("Barva"));
    genres.forEachRecord([&](const QList<QVariant>& values) {
        genreColours.insert(values[genreName].toString(), quint32(values[genreColour].toLongLong()));
    });

    const auto field = [&films](const char* name) { return films.fieldIndex(QString::fromLatin1(name)); };
    const int genre = field("Zanr"), year = field("Roknatoceni"), language = field("Jazykfilmu"),
              length = field("Delka"), subtitles = field("TitulkyCZ"), dubbing = field("DubbingCZ"),
              stereo = field("Stereo"), dolby = field("Dolby");
    QHash<QString, int> byGenre, byLanguage;
    QMap<int, int> byDecade;
    films.forEachRecord([&](const QList<QVariant>& values) {
        ++figures.films;
        ++byGenre[orEmpty(values[genre].toString(), "(bez žánru)")];
        ++byLanguage[orEmpty(values[language].toString(), "(neuveden)")];
        const int y = yearOf(values[year].toString());
        if (y < 0)
            ++figures.withoutYear;
        else
            ++byDecade[y / 10 * 10];
        figures.subtitles += values[subtitles].toBool();
        figures.dubbing += values[dubbing].toBool();
        figures.stereo += values[stereo].toBool();
        figures.dolby += values[dolby].toBool();
        const QTime time = values[length].toTime();
        if (time.isValid())
            figures.runningSeconds += time.msecsSinceStartOfDay() / 1000;
    });
    figures.genres = sortedRows(byGenre);
    for (FigureRow& row : figures.genres)
        row.colour = genreColours.value(row.label, 0);
    figures.languages = sortedRows(byLanguage);
    for (auto it = byDecade.constBegin(); it != byDecade.constEnd(); ++it)
        figures.decades.push_back({QStringLiteral("%1–%2").arg(it.key()).arg(it.key() + 9), it.value()});

    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-23);
    for (int i = 0; i < 24; ++i) {
        const QDate month = firstMonth.addMonths(i);
        figures.loansByMonth.push_back({QStringLiteral("%1/%2").arg(month.month()).arg(month.year()), 0});
    }
    QHash<QString, int> byBorrower;
    const int date = loans.fieldIndex(QStringLiteral("DatumPujceni"));
    const int borrower = loans.fieldIndex(QStringLiteral("Pujcenokomu"));
    loans.forEachRecord([&](const QList<QVariant>& values) {
        const QDate day = values[date].toDate();
        if (day.isValid() && day <= today) {
            const int month = (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month();
            if (month >= 0)
                ++figures.loansByMonth[month].count;
        }
        const QString name = values[borrower].toString().trimmed();
        if (!name.isEmpty())
            ++byBorrower[name];
    });
    figures.borrowers = sortedRows(byBorrower).mid(0, 10);
    return figures;
}

QString runningTimeText(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
