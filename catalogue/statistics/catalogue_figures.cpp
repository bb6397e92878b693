// Counting the catalogue's figures: genres, decades, languages, flags,
// running time, loans per month and the most frequent borrowers, from the
// groups SQLite counts in the table files.
#include "catalogue_figures.h"

#include "czech_order.h"
#include "field_text.h"
#include "sqlite_db.h"
#include "table.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <functional>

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

// Visits each distinct combination of `columns` in the table's file with the
// number of its records; SQLite does the counting, so only the groups are decoded.
void forEachGroup(store::Table& table, const char* columns,
                  const std::function<void(const store::Statement& row, int count)>& visit)
{
    store::SqliteDb db;
    const QFileInfo file(table.filePath());
    db.openToRead(file.absoluteFilePath(), file.fileName());
    store::Statement groups(db, QStringLiteral("SELECT %1, count(*) FROM \"%2\" GROUP BY %1")
                                    .arg(QString::fromLatin1(columns), table.tableName()));
    const int countColumn = groups.columnCount() - 1;
    while (groups.step())
        visit(groups, int(groups.columnInt64(countColumn)));
}

QString orEmpty(const QString& text, const char* empty)
{
    return text.trimmed().isEmpty() ? QString::fromUtf8(empty) : text;
}

} // namespace

CatalogueFigures countFigures(store::Table& films, store::Table& genres, store::Table& loans, const QDate& today)
{
    CatalogueFigures figures;

    QHash<QString, quint32> genreColours;
    forEachGroup(genres, "Zanr, Barva", [&](const store::Statement& row, int) {
        genreColours.insert(row.column(0).toString(), quint32(row.columnInt64(1)));
    });

    QHash<QString, int> byGenre, byLanguage;
    forEachGroup(films, "Zanr", [&](const store::Statement& row, int count) {
        byGenre[orEmpty(row.column(0).toString(), "(bez žánru)")] += count;
        figures.films += count;
    });
    forEachGroup(films, "Jazykfilmu", [&](const store::Statement& row, int count) {
        byLanguage[orEmpty(row.column(0).toString(), "(neuveden)")] += count;
    });
    QMap<int, int> byDecade;
    forEachGroup(films, "Roknatoceni", [&](const store::Statement& row, int count) {
        const int y = yearOf(row.column(0).toString());
        if (y < 0)
            figures.withoutYear += count;
        else
            byDecade[y / 10 * 10] += count;
    });
    forEachGroup(films, "TitulkyCZ, DubbingCZ, Stereo, Dolby", [&](const store::Statement& row, int count) {
        const auto flag = [&row](int column) {
            return store::fieldtext::fromStorage(store::FieldKind::Logical, row.column(column)).toBool();
        };
        figures.subtitles += flag(0) * count;
        figures.dubbing += flag(1) * count;
        figures.stereo += flag(2) * count;
        figures.dolby += flag(3) * count;
    });
    forEachGroup(films, "Delka", [&](const store::Statement& row, int count) {
        const QTime time = store::fieldtext::fromStorage(store::FieldKind::Time, row.column(0)).toTime();
        if (time.isValid())
            figures.runningSeconds += qint64(time.msecsSinceStartOfDay() / 1000) * count;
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
    forEachGroup(loans, "DatumPujceni", [&](const store::Statement& row, int count) {
        const QDate day = store::fieldtext::fromStorage(store::FieldKind::Date, row.column(0)).toDate();
        if (day.isValid() && day <= today) {
            const int month = (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month();
            if (month >= 0)
                figures.loansByMonth[month].count += count;
        }
    });
    QHash<QString, int> byBorrower;
    forEachGroup(loans, "Pujcenokomu", [&](const store::Statement& row, int count) {
        const QString name = row.column(0).toString().trimmed();
        if (!name.isEmpty())
            byBorrower[name] += count;
    });
    figures.borrowers = sortedRows(byBorrower).mid(0, 10);
    return figures;
}

QString runningTimeText(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
