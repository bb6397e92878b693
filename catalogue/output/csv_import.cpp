// Checking a CSV file line by line against the export's layout and the film
// table's own limits, the report of what an import would do, and the
// one-transaction write.
#include "csv_import.h"

#include "bulk_writer.h"
#include "catalogue_schema.h"
#include "czech_count.h"
#include "dataset.h"
#include "field_text.h"
#include "file_reason.h"
#include "film_columns.h"
#include "stav_text.h"
#include "store_error.h"
#include "text1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kCd = 0, kTitleCz = 1, kLength = 4, kCds = 5, kQuality = 9, kFirstFlag = 10;
constexpr int kColumnCount = int(kFilmColumns.size());
constexpr int kProgressEvery = 2000;

QString csvHeader()
{
    QString header;
    for (const FilmColumn& column : kFilmColumns)
        header += QString::fromUtf8(column.csvTitle) + QLatin1Char(';');
    return header;
}

QString quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

QString caption(int column) { return QString::fromUtf8(kFilmColumns[column].csvTitle); }

// The kind the film table gives each column.
const std::array<store::FieldKind, kFilmColumns.size()>& columnKinds()
{
    static const auto kinds = [] {
        const QHash<QString, store::FieldKind> defined = store::catalogue::definedKinds(QStringLiteral("vidrolfm"));
        std::array<store::FieldKind, kFilmColumns.size()> result{};
        for (size_t i = 0; i < kFilmColumns.size(); ++i)
            result[i] = defined.value(QString::fromLatin1(kFilmColumns[i].field).toLower(), store::FieldKind::Text);
        return result;
    }();
    return kinds;
}

// UTF-16 text has a zero byte in almost every other place; an export never has one.
bool isUtf16(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.left(200).contains('\0');
}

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

// One line of the file, or several when a quoted value holds line breaks.
struct Record {
    int line = 0;          // the file line it starts on
    QString text;          // as in the file, without its line end
    QStringList values;    // between the semicolons, quotes taken off
    bool lastQuoted = false;
    QString fault;         // a quote the record leaves open or text after it
};

// Splits the text into records: a line end ends one unless it stands inside
// double quotes; a value that begins with a quote runs to the next single
// quote and takes "" as one quote.
QList<Record> splitRecords(const QString& text)
{
    QList<Record> records;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < n) {
        Record record;
        record.line = line;
        const qsizetype start = i;
        QString value;
        bool quotedValue = false;
        qsizetype end = n;
        while (i < n) {
            const QChar c = text[i];
            if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))) {
                end = i;
                i += c == QLatin1Char('\r') ? 2 : 1;
                ++line;
                break;
            }
            if (c == QLatin1Char(';')) {
                record.values << value;
                value.clear();
                quotedValue = false;
                ++i;
                continue;
            }
            if (c == QLatin1Char('"') && value.isEmpty() && !quotedValue) {
                quotedValue = true;
                bool closed = false;
                for (++i; i < n && !closed; ++i) {
                    if (text[i] == QLatin1Char('"')) {
                        if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                            value += QLatin1Char('"');
                            ++i;
                        } else {
                            closed = true;
                        }
                    } else {
                        if (text[i] == QLatin1Char('\n'))
                            ++line;
                        value += text[i];
                    }
                }
                if (!closed && record.fault.isEmpty())
                    record.fault = QStringLiteral("hodnota v uvozovkách není uzavřena");
                continue;
            }
            if (quotedValue && record.fault.isEmpty())
                record.fault = QStringLiteral("za uzavírací uvozovkou hodnoty %1 chybí středník").arg(record.values.size() + 1);
            value += c;
            ++i;
        }
        record.values << value;
        record.lastQuoted = quotedValue;
        record.text = text.mid(start, end - start);
        records << std::move(record);
    }
    while (!records.isEmpty() && records.last().text.isEmpty())
        records.removeLast();
    return records;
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

// The value of a column in the export's form, or the reason it is not.
std::optional<QVariant> columnValue(int column, const QString& text, QString& reason)
{
    if (text.isEmpty()) {
        if (column >= kFirstFlag) {
            reason = QStringLiteral("%1: chybí Ano nebo Ne").arg(caption(column));
            return std::nullopt;
        }
        if (column == kCd) {
            reason = QStringLiteral("chybí číslo CD");
            return std::nullopt;
        }
        return QVariant();
    }
    if (column == kCd || column == kCds || column == kQuality) {
        if (const auto number = wholeNumber(text))
            return QVariant::fromValue(*number);
        reason = column == kCd ? QStringLiteral("číslo CD %1 není celé číslo").arg(quoted(text))
                               : QStringLiteral("%1: %2 není celé číslo").arg(caption(column), quoted(text));
        return std::nullopt;
    }
    if (column == kLength) {
        if (const auto time = runningTime(text))
            return *time;
        reason = QStringLiteral("délka %1 není ve tvaru H:mm:ss").arg(quoted(text));
        return std::nullopt;
    }
    if (column >= kFirstFlag) {
        if (text == QLatin1String("Ano") || text == QLatin1String("Ne"))
            return text == QLatin1String("Ano");
        reason = QStringLiteral("%1: %2 není Ano ani Ne").arg(caption(column), quoted(text));
        return std::nullopt;
    }
    return text;
}

// The record's values, or the reasons it cannot be imported.
QStringList readRecord(const Record& record, ImportLine& film)
{
    if (!record.fault.isEmpty())
        return {record.fault};
    QStringList parts = record.values;
    const bool ended = parts.last().isEmpty() && !record.lastQuoted;
    if (ended)
        parts.removeLast();
    if (parts.size() != kColumnCount || !ended) {
        if (parts.size() == kColumnCount)
            return {QStringLiteral("poslední hodnota není ukončena středníkem")};
        return {QStringLiteral("má %1 místo %2").arg(czechCount(parts.size(), "hodnotu", "hodnoty", "hodnot")).arg(kColumnCount)};
    }

    QStringList reasons;
    film.values.resize(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        QString reason;
        const std::optional<QVariant> value = columnValue(i, parts[i], reason);
        if (!value) {
            reasons << reason;
            continue;
        }
        // What the film table itself would refuse when the film is written.
        try {
            film.values[i] = store::fieldtext::coerce(columnKinds()[i], *value, caption(i));
        } catch (const store::StoreError& error) {
            QString message = error.message();
            if (message.endsWith(QLatin1Char('.')))
                message.chop(1);
            reasons << message;
        }
    }
    film.cd = film.values[kCd].toLongLong();
    film.titleCz = parts[kTitleCz];
    return reasons;
}

QString filmText(const ImportLine& film)
{
    return QStringLiteral("řádek %1: CD %2 %3").arg(film.line).arg(film.cd).arg(quoted(film.titleCz));
}

} // namespace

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

QByteArray readImportFile(const QString& path)
{
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isDir())
        throw store::StoreError(QStringLiteral("„%1“ je složka, ne soubor; vyberte soubor CSV.").arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(name, store::fileReason(path, file.error(), false)));
    // Up to one byte past the limit: a device or a pipe has no size to ask.
    const QByteArray bytes = file.read(kLargestImportFile + 1);
    if (file.error() != QFileDevice::NoError)
        throw store::StoreError(QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(name, store::fileReason(path, file.error(), false)));
    if (bytes.size() > kLargestImportFile)
        throw store::StoreError(QStringLiteral("Soubor „%1“ je větší než %2 MiB; import čte soubory do této velikosti.")
                                    .arg(name)
                                    .arg(kLargestImportFile >> 20));
    return bytes;
}

ImportPlan checkCsvImport(const QByteArray& bytes, const QSet<QString>& existingKeys, const ImportProgress& progress)
{
    ImportPlan plan;
    if (isUtf16(bytes)) {
        plan.encoding = QStringLiteral("UTF-16");
        plan.faults.push_back({1, {QStringLiteral("soubor je v kódování UTF-16; uložte jej jako UTF-8 nebo Windows-1250")}});
        return plan;
    }
    const QList<Record> records = splitRecords(decode(bytes, plan.encoding));
    if (records.isEmpty()) {
        plan.faults.push_back({1, {QStringLiteral("soubor je prázdný, chybí záhlaví exportu CSV")}});
        return plan;
    }
    if (records.first().text != csvHeader()) {
        plan.faults.push_back({1, {QStringLiteral("záhlaví neodpovídá exportu CSV")}});
        return plan;
    }

    QSet<QString> seen = existingKeys;
    const QString emptyLine(kColumnCount - 1, QLatin1Char(';'));
    for (int i = 1; i < records.size(); ++i) {
        if (progress && i % kProgressEvery == 0)
            progress(i, records.size());
        const Record& record = records[i];
        if (i == 1 && record.text == emptyLine)
            continue;
        ImportLine film;
        film.line = record.line;
        const QStringList reasons = readRecord(record, film);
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
    for (const ImportLine& film : plan.films)
        out << QStringLiteral("  ") + filmText(film);
    out << QStringLiteral("Filmy, které už v katalogu jsou (přeskočí se): %1").arg(plan.duplicates.size());
    for (const ImportLine& film : plan.duplicates)
        out << QStringLiteral("  ") + filmText(film);
    out << QStringLiteral("Chybné řádky: %1").arg(plan.faults.size());
    for (const ImportFault& fault : plan.faults)
        out << QStringLiteral("  řádek %1: %2").arg(fault.line).arg(fault.reasons.join(QStringLiteral("; ")));
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

ImportResult writeImport(const QString& filmFile, const ImportPlan& plan, const ImportProgress& progress)
{
    store::BulkWriter writer(filmFile, store::catalogue::definedKinds(QStringLiteral("vidrolfm")));
    // The films the file holds now, read under the write lock: an import of
    // another program that ended since the check is not written twice.
    QSet<QString> there;
    writer.forEachRecord({QStringLiteral("CisloCD"), QStringLiteral("TitulCZ")}, [&there](const QList<QVariant>& values) {
        if (!values[0].isNull())
            there.insert(filmKey(values[0].toLongLong(), values[1].toString()));
    });
    QStringList fields;
    for (const FilmColumn& column : kFilmColumns)
        fields << QString::fromLatin1(column.field);
    ImportResult result;
    QVariantMap record;
    for (const ImportLine& film : plan.films) {
        if (progress && (result.written + result.skipped.size()) % kProgressEvery == 0)
            progress(result.written + result.skipped.size(), plan.films.size());
        const QString key = filmKey(film.cd, film.titleCz);
        if (there.contains(key)) {
            result.skipped << film;
            continue;
        }
        there.insert(key);
        for (int i = 0; i < kColumnCount; ++i)
            record.insert(fields[i], film.values[i]);
        const auto flag = [&film](int i) { return film.values[kFirstFlag + i].toBool(); };
        record.insert(QStringLiteral("Stav"), stavText(flag(0), flag(1), flag(2), flag(3)));
        writer.add(record);
        ++result.written;
    }
    writer.commit();
    return result;
}
