// SPDX-License-Identifier: GPL-2.0-or-later
// Counting the catalogue's figures: genres, decades, languages, flags,
// running time, loans per month and the most frequent borrowers, from the
// distinct values of the table files' columns, counted in one pass over each.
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
#include <string>
#include <unordered_map>
#include <vector>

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

// Counts the records of each distinct stored value of every one of `columns`
// in one pass over the table's file (a GROUP BY of SQLite sorts the whole
// table once for each), then visits each column's values, each as SQLite
// gives it, with its number of records.
void forEachValueCount(store::Table& table, const QStringList& columns,
                       const std::function<void(int column, const QVariant& value, int count)>& visit)
{
    store::SqliteDb db;
    const QFileInfo file(table.filePath());
    db.openToRead(file.absoluteFilePath(), file.fileName());
    store::Statement scan(db, QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns.join(QLatin1Char(',')), table.tableName()));
    struct Group {
        QVariant value;
        int count = 0;
    };
    // Whole numbers by their value, the others by their class and bytes.
    std::vector<std::unordered_map<qint64, Group>> numbers(size_t(columns.size()));
    std::vector<std::unordered_map<std::string, Group>> others(size_t(columns.size()));
    std::string key;
    const auto count = [](auto& groups, const auto& key, const store::StoredColumn& stored) {
        const auto [group, fresh] = groups.try_emplace(key);
        if (fresh)
            group->second.value = stored.value();
        ++group->second.count;
    };
    while (scan.step()) {
        for (int c = 0; c < columns.size(); ++c) {
            const store::StoredColumn stored = scan.stored(c);
            if (stored.storage == store::StoredColumn::Integer) {
                count(numbers[size_t(c)], stored.integer, stored);
                continue;
            }
            key.assign(1, char(stored.storage));
            if (stored.storage == store::StoredColumn::Float)
                key.append(reinterpret_cast<const char*>(&stored.real), sizeof stored.real);
            else
                key.append(stored.bytes.data(), size_t(stored.bytes.size()));
            count(others[size_t(c)], key, stored);
        }
    }
    for (int c = 0; c < columns.size(); ++c) {
        for (const auto& [stored, group] : numbers[size_t(c)])
            visit(c, group.value, group.count);
        for (const auto& [stored, group] : others[size_t(c)])
            visit(c, group.value, group.count);
    }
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
    {
        // Pairs of genre and colour: the genre table is small.
        store::SqliteDb db;
        const QFileInfo file(genres.filePath());
        db.openToRead(file.absoluteFilePath(), file.fileName());
        store::Statement pairs(db, QStringLiteral("SELECT Zanr, Barva FROM \"%1\" GROUP BY Zanr, Barva").arg(genres.tableName()));
        while (pairs.step())
            genreColours.insert(pairs.column(0).toString(), quint32(pairs.columnInt64(1)));
    }

    QHash<QString, int> byGenre, byLanguage;
    QMap<int, int> byDecade;
    enum { Genre, Language, Year, Subtitles, Dubbing, Stereo, Dolby, Length };
    const auto flag = [](const QVariant& value) {
        return store::fieldtext::fromStorage(store::FieldKind::Logical, value).toBool();
    };
    forEachValueCount(films, {"Zanr", "Jazykfilmu", "Roknatoceni", "TitulkyCZ", "DubbingCZ", "Stereo", "Dolby", "Delka"},
                      [&](int column, const QVariant& value, int count) {
        switch (column) {
        case Genre:
            byGenre[orEmpty(value.toString(), "(bez žánru)")] += count;
            figures.films += count;
            break;
        case Language: byLanguage[orEmpty(value.toString(), "(neuveden)")] += count; break;
        case Year:
            if (const int y = yearOf(value.toString()); y < 0)
                figures.withoutYear += count;
            else
                byDecade[y / 10 * 10] += count;
            break;
        case Subtitles: figures.subtitles += flag(value) * count; break;
        case Dubbing: figures.dubbing += flag(value) * count; break;
        case Stereo: figures.stereo += flag(value) * count; break;
        case Dolby: figures.dolby += flag(value) * count; break;
        default: {
            const QTime time = store::fieldtext::fromStorage(store::FieldKind::Time, value).toTime();
            if (time.isValid())
                figures.runningSeconds += qint64(time.msecsSinceStartOfDay() / 1000) * count;
        }
        }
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
    forEachValueCount(loans, {"DatumPujceni", "Pujcenokomu"}, [&](int column, const QVariant& value, int count) {
        if (column == 0) {
            const QDate day = store::fieldtext::fromStorage(store::FieldKind::Date, value).toDate();
            if (day.isValid() && day <= today) {
                const int month = (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month();
                if (month >= 0)
                    figures.loansByMonth[month].count += count;
            }
            return;
        }
        const QString name = value.toString().trimmed();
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
