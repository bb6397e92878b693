// Checking a CSV file line by line against the export's layout, the report
// of what an import would do, and the one-transaction write.
#include "csv_import.h"

#include "bulk_writer.h"
#include "dataset.h"
#include "film_columns.h"
#include "stav_text.h"
#include "store_error.h"
#include "text1250.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int kCd = 0, kTitleCz = 1, kLength = 4, kCds = 5, kQuality = 9, kFirstFlag = 10;
constexpr int kColumnCount = int(kFilmColumns.size());

QString csvHeader()
{
    QString header;
    for (const FilmColumn& column : kFilmColumns)
        header += QString::fromUtf8(column.csvTitle) + QLatin1Char(';');
    return header;
}

QString quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

// Decodes the file and names its character set.
QString decode(const QByteArray& bytes, QString& encoding)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) {
        encoding = QStringLiteral("UTF-8");
        return QString::fromUtf8(bytes.mid(bom.size()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        // Plain ASCII reads the same either way.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        encoding = ascii ? QStringLiteral("Windows-1250") : QStringLiteral("UTF-8");
        return text;
    }
    encoding = QStringLiteral("Windows-1250");
    return store::text1250::decode(bytes);
}

std::optional<qint64> wholeNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,19}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<QTime> runningTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-5][0-9]):([0-5][0-9])$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch() || match.captured(1).toInt() > 23)
        return std::nullopt;
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

// The line's values, or the reasons it cannot be imported.
QStringList readLine(const QString& text, ImportLine& film)
{
    QStringList parts = text.split(QLatin1Char(';'));
    const bool ended = parts.last().isEmpty();
    if (ended)
        parts.removeLast();
    if (parts.size() != kColumnCount || !ended) {
        if (parts.size() == kColumnCount)
            return {QStringLiteral("poslední hodnota není ukončena středníkem")};
        return {QStringLiteral("má %1 hodnot místo %2").arg(parts.size()).arg(kColumnCount)};
    }

    QStringList reasons;
    if (!store::text1250::canEncode(text)) {
        for (const QChar c : text) {
            if (!store::text1250::canEncode(QString(c))) {
                reasons << QStringLiteral("znak %1 nelze zapsat ve Windows-1250").arg(quoted(QString(c)));
                break;
            }
        }
    }
    film.values.resize(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        const QString& value = parts[i];
        const auto name = [i] { return QString::fromUtf8(kFilmColumns[i].csvTitle); };
        if (i == kCd) {
            if (const auto number = wholeNumber(value)) {
                film.cd = *number;
                film.values[i] = QVariant::fromValue(*number);
            } else {
                reasons << (value.isEmpty() ? QStringLiteral("chybí číslo CD")
                                            : QStringLiteral("číslo CD %1 není celé číslo").arg(quoted(value)));
            }
        } else if (value.isEmpty()) {
            if (i >= kFirstFlag)
                reasons << QStringLiteral("%1: chybí Ano nebo Ne").arg(name());
        } else if (i == kLength) {
            if (const auto time = runningTime(value))
                film.values[i] = *time;
            else
                reasons << QStringLiteral("délka %1 není ve tvaru H:mm:ss").arg(quoted(value));
        } else if (i == kCds || i == kQuality) {
            const auto number = wholeNumber(value);
            if (number && *number >= std::numeric_limits<qint32>::min() && *number <= std::numeric_limits<qint32>::max())
                film.values[i] = QVariant::fromValue(*number);
            else
                reasons << QStringLiteral("%1: %2 není celé číslo").arg(name(), quoted(value));
        } else if (i >= kFirstFlag) {
            if (value == QLatin1String("Ano") || value == QLatin1String("Ne"))
                film.values[i] = value == QLatin1String("Ano");
            else
                reasons << QStringLiteral("%1: %2 není Ano ani Ne").arg(name(), quoted(value));
        } else {
            film.values[i] = value;
        }
    }
    film.titleCz = parts[kTitleCz];
    return reasons;
}

QString filmText(const ImportLine& film)
{
    return QStringLiteral("řádek %1: CD %2 %3").arg(film.line).arg(film.cd).arg(quoted(film.titleCz));
}

} // namespace

QByteArray readImportFile(QFile& file)
{
    // Up to one byte past the limit: a device or a pipe has no size to ask.
    QByteArray bytes = file.read(kLargestImportFile + 1);
    if (bytes.size() > kLargestImportFile)
        throw store::StoreError(QStringLiteral("Soubor „%1“ je větší než %2 MiB; import čte soubory do této velikosti.")
                                    .arg(QFileInfo(file).absoluteFilePath())
                                    .arg(kLargestImportFile >> 20));
    return bytes;
}

QString filmKey(qint64 cd, const QString& titleCz) { return QString::number(cd) + QLatin1Char('\t') + titleCz; }

QSet<QString> filmKeysOf(store::DataSet& films)
{
    QSet<QString> keys;
    const int cd = films.fieldIndex(QStringLiteral("CisloCD"));
    const int title = films.fieldIndex(QStringLiteral("TitulCZ"));
    films.forEachRecord([&](const QList<QVariant>& values) {
        if (!values[cd].isNull())
            keys.insert(filmKey(values[cd].toLongLong(), values[title].toString()));
    });
    return keys;
}

ImportPlan checkCsvImport(const QByteArray& bytes, const QSet<QString>& existingKeys)
{
    ImportPlan plan;
    QStringList lines = decode(bytes, plan.encoding).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        plan.faults.push_back({1, {QStringLiteral("soubor je prázdný, chybí záhlaví exportu CSV")}});
        return plan;
    }
    if (lines.first() != csvHeader()) {
        plan.faults.push_back({1, {QStringLiteral("záhlaví neodpovídá exportu CSV")}});
        return plan;
    }

    QSet<QString> seen = existingKeys;
    const QString emptyLine(kColumnCount - 1, QLatin1Char(';'));
    for (int i = 1; i < lines.size(); ++i) {
        if (i == 1 && lines[i] == emptyLine)
            continue;
        ImportLine film;
        film.line = i + 1;
        const QStringList reasons = readLine(lines[i], film);
        if (!reasons.isEmpty()) {
            plan.faults.push_back({film.line, reasons});
            continue;
        }
        const QString key = filmKey(film.cd, film.titleCz);
        if (seen.contains(key)) {
            plan.duplicates.push_back(std::move(film));
            continue;
        }
        seen.insert(key);
        plan.films.push_back(std::move(film));
    }
    return plan;
}

QString importReport(const ImportPlan& plan)
{
    QStringList out;
    out << QStringLiteral("Kódování souboru: %1").arg(plan.encoding.isEmpty() ? QStringLiteral("—") : plan.encoding);
    out << QStringLiteral("Nové filmy: %1").arg(plan.films.size());
    out << QStringLiteral("Filmy, které už v katalogu jsou (přeskočí se): %1").arg(plan.duplicates.size());
    for (const ImportLine& film : plan.duplicates)
        out << QStringLiteral("  ") + filmText(film);
    out << QStringLiteral("Chybné řádky: %1").arg(plan.faults.size());
    for (const ImportFault& fault : plan.faults)
        out << QStringLiteral("  řádek %1: %2").arg(fault.line).arg(fault.reasons.join(QStringLiteral("; ")));
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void writeImport(const QString& filmFile, const ImportPlan& plan)
{
    store::BulkWriter writer(filmFile);
    QStringList fields;
    for (const FilmColumn& column : kFilmColumns)
        fields << QString::fromLatin1(column.field);
    QVariantMap record;
    for (const ImportLine& film : plan.films) {
        for (int i = 0; i < kColumnCount; ++i)
            record.insert(fields[i], film.values[i]);
        const auto flag = [&film](int i) { return film.values[kFirstFlag + i].toBool(); };
        record.insert(QStringLiteral("Stav"), stavText(flag(0), flag(1), flag(2), flag(3)));
        writer.add(record);
    }
    writer.commit();
}
