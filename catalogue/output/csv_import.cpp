// SPDX-License-Identifier: GPL-2.0-or-later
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
#include "sqlite_db.h"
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

// The bytes' character set and where their text starts and ends: after a
// byte-order mark, and before an unfinished UTF-8 sequence at the end, which
// a decoder of the whole file would not give.
struct Text {
    QString encoding;
    bool utf8 = false;
    qsizetype start = 0, end = 0;
};

Text textOf(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return {QStringLiteral("UTF-8"), true, bom.size(), bytes.size()};
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return {QStringLiteral("Windows-1250"), false, 0, bytes.size()};
    // Checked a slice at a time, so that the whole text is never held.
    constexpr qsizetype kSlice = 1 << 20;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString slice;
    for (qsizetype at = 0; at < bytes.size() && !utf8.hasError(); at += kSlice)
        slice = utf8.decode(QByteArrayView(bytes).sliced(at, std::min(kSlice, bytes.size() - at)));
    if (utf8.hasError())
        return {QStringLiteral("Windows-1250"), false, 0, bytes.size()};
    qsizetype end = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= end; ++back) {
        const uchar c = uchar(bytes[end - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back)
            end -= back;
        break;
    }
    return {QStringLiteral("UTF-8"), true, 0, end};
}

// Windows-1250 gives each byte a character of its own: a table of them,
// made by the decoder once, instead of a decoder for every value.
QString decoded1250(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<char16_t, 256> characters{};
        for (int byte = 0; byte < 256; ++byte) {
            const QString one = store::text1250::decode(QByteArray(1, char(byte)));
            characters[byte] = one.size() == 1 ? one[0].unicode() : 0;
        }
        return characters;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes) {
        const char16_t character = table[uchar(c)];
        if (character == 0 && c != 0)
            return store::text1250::decode(bytes);
        *out++ = character;
    }
    return text;
}

QString decoded(const QByteArray& bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : decoded1250(bytes);
}

// One line of the file, or several when a quoted value holds line breaks.
struct Record {
    int line = 0;                // the file line it starts on
    qsizetype start = 0, end = 0; // its bytes, without its line end
    QList<QByteArray> values;    // between the semicolons, quotes taken off
    bool lastQuoted = false;
    QString fault;               // a quote the record leaves open or text after it

    bool blank() const { return start == end; }
};

// Reads the bytes a record at a time: a line end ends one unless it stands
// inside double quotes; a value that begins with a quote runs to the next
// single quote and takes "" as one quote. Both character sets hold these
// three characters and the line ends as single bytes of their own. Blank
// records at the end are left out; a blank record before another one is
// given in its turn. Values are the file's own bytes where no quote is doubled.
class RecordReader {
public:
    RecordReader(const QByteArray& bytes, qsizetype start, qsizetype end, int line = 1)
        : bytes_(bytes), i_(start), end_(end), line_(line)
    {
    }

    bool next(Record& record)
    {
        if (!held_.isEmpty()) {
            record = held_.takeFirst();
            return true;
        }
        while (i_ < end_) {
            Record read = split();
            if (!read.blank()) {
                if (held_.isEmpty()) {
                    record = std::move(read);
                } else {
                    held_.push_back(std::move(read));
                    record = held_.takeFirst();
                }
                return true;
            }
            held_.push_back(std::move(read));
        }
        held_.clear();  // blank records at the end
        return false;
    }

    // How far the reading has come, in bytes.
    qsizetype position() const { return i_; }

private:
    Record split()
    {
        const char* text = bytes_.constData();
        const qsizetype n = end_;
        qsizetype& i = i_;
        Record record;
        record.values.reserve(kColumnCount + 1);
        record.line = line_;
        record.start = i;
        qsizetype valueStart = i;
        QByteArray unquoted;  // a quoted value that held a doubled quote
        bool quotedValue = false, doubled = false;
        qsizetype quotedStart = 0, quotedEnd = 0;
        const auto value = [&](qsizetype upTo) {
            if (!quotedValue)
                return QByteArray::fromRawData(text + valueStart, upTo - valueStart);
            if (doubled)
                return unquoted;
            return QByteArray::fromRawData(text + quotedStart, quotedEnd - quotedStart);
        };
        qsizetype end = n;
        while (i < n) {
            const char c = text[i];
            if (c == '\n' || (c == '\r' && i + 1 < n && text[i + 1] == '\n')) {
                end = i;
                i += c == '\r' ? 2 : 1;
                ++line_;
                break;
            }
            if (c == ';') {
                record.values << value(i);
                quotedValue = doubled = false;
                unquoted.clear();
                valueStart = ++i;
                continue;
            }
            if (c == '"' && i == valueStart && !quotedValue) {
                quotedValue = true;
                quotedStart = i + 1;
                bool closed = false;
                for (++i; i < n && !closed; ++i) {
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            if (!doubled)
                                unquoted = QByteArray(text + quotedStart, i - quotedStart);
                            doubled = true;
                            unquoted += '"';
                            ++i;
                        } else {
                            quotedEnd = i;
                            closed = true;
                        }
                    } else {
                        if (text[i] == '\n')
                            ++line_;
                        if (doubled)
                            unquoted += text[i];
                    }
                }
                if (!closed) {
                    quotedEnd = i;
                    if (record.fault.isEmpty())
                        record.fault = QStringLiteral("hodnota v uvozovkách není uzavřena");
                }
                continue;
            }
            if (quotedValue && record.fault.isEmpty())
                record.fault = QStringLiteral("za uzavírací uvozovkou hodnoty %1 chybí středník").arg(record.values.size() + 1);
            ++i;
        }
        record.values << value(end);
        record.lastQuoted = quotedValue;
        record.end = end;
        return record;
    }

    const QByteArray& bytes_;
    qsizetype i_;
    qsizetype end_;
    int line_;
    QList<Record> held_;  // blank records read ahead, with the record after them
};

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

bool digits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a column in the export's own form as the check below gives
// it, read straight from the bytes; nothing for anything else, which the
// check reads as text.
std::optional<QVariant> plainValue(int column, const QByteArray& bytes)
{
    const store::FieldKind kind = columnKinds()[column];
    if (bytes.isEmpty())
        return column == kCd || column >= kFirstFlag ? std::nullopt : std::optional(QVariant());
    if (column == kCd || column == kCds || column == kQuality) {
        // Nine digits always fit the table's 32 bits.
        if (kind != store::FieldKind::Integer || bytes.size() > 9 || !digits(bytes))
            return std::nullopt;
        return QVariant::fromValue(bytes.toLongLong());
    }
    if (column == kLength) {
        const qsizetype h = bytes.size() - 6;
        if (kind != store::FieldKind::Time || (h != 1 && h != 2) || bytes[h] != ':' || bytes[h + 3] != ':'
            || !digits(QByteArrayView(bytes).first(h)) || !digits(QByteArrayView(bytes).sliced(h + 1, 2))
            || !digits(QByteArrayView(bytes).sliced(h + 4, 2)))
            return std::nullopt;
        const int hours = bytes.left(h).toInt(), minutes = bytes.mid(h + 1, 2).toInt(), seconds = bytes.mid(h + 4, 2).toInt();
        if (hours > 23 || minutes > 59 || seconds > 59)
            return std::nullopt;
        return QTime(hours, minutes, seconds);
    }
    if (column >= kFirstFlag) {
        if (kind != store::FieldKind::Logical || (bytes != "Ano" && bytes != "Ne"))
            return std::nullopt;
        return bytes == "Ano";
    }
    // ASCII reads the same in both character sets, and Windows-1250 holds it.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (kind != store::FieldKind::Text || !ascii)
        return std::nullopt;
    return QString::fromLatin1(bytes);
}

// The record's values, or the reasons it cannot be imported.
QStringList readRecord(const Record& record, bool utf8, ImportLine& film)
{
    if (!record.fault.isEmpty())
        return {record.fault};
    const QList<QByteArray>& parts = record.values;
    const bool ended = parts.last().isEmpty() && !record.lastQuoted;
    const qsizetype count = parts.size() - (ended ? 1 : 0);
    if (count != kColumnCount || !ended) {
        if (count == kColumnCount)
            return {QStringLiteral("poslední hodnota není ukončena středníkem")};
        return {QStringLiteral("má %1 místo %2").arg(czechCount(count, "hodnotu", "hodnoty", "hodnot")).arg(kColumnCount)};
    }

    QStringList reasons;
    film.values.resize(kColumnCount);
    for (int i = 0; i < kColumnCount; ++i) {
        if (std::optional<QVariant> plain = plainValue(i, parts[i])) {
            film.values[i] = std::move(*plain);
            continue;
        }
        QString reason;
        const std::optional<QVariant> value = columnValue(i, decoded(parts[i], utf8), reason);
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
    film.titleCz = film.values[kTitleCz].toString();
    return reasons;
}

// The record of the line that starts at `offset` of the file.
Record recordAt(const QByteArray& bytes, qsizetype offset, int line)
{
    RecordReader reader(bytes, offset, bytes.size(), line);
    Record record;
    reader.next(record);
    return record;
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

QSet<QString> filmKeysOfFile(const QString& filmFile)
{
    store::SqliteDb db;
    db.openToRead(filmFile, QFileInfo(filmFile).fileName());
    const auto kinds = store::catalogue::definedKinds(QStringLiteral("vidrolfm"));
    const store::FieldKind cdKind = kinds.value(QStringLiteral("cislocd"), store::FieldKind::Integer);
    const store::FieldKind titleKind = kinds.value(QStringLiteral("titulcz"), store::FieldKind::Text);
    store::Statement films(db, QStringLiteral("SELECT CisloCD, TitulCZ FROM vidrolfm"));
    QSet<QString> keys;
    while (films.step()) {
        const QVariant cd = store::fieldtext::fromStorage(cdKind, films.column(0));
        if (!cd.isNull())
            keys.insert(filmKey(cd.toLongLong(), store::fieldtext::fromStorage(titleKind, films.column(1)).toString()));
    }
    return keys;
}

QByteArray readImportFile(const QString& path)
{
    const QFileInfo info(path);
    const QString name = QDir::toNativeSeparators(info.absoluteFilePath());
    if (info.isDir())
        throw store::StoreError(QStringLiteral("„%1“ je složka, ne soubor; vyberte soubor CSV.").arg(name));
    const auto tooLarge = [&name] {
        return store::StoreError(QStringLiteral("Soubor „%1“ je větší než %2 MiB; import čte soubory do této velikosti.")
                                     .arg(name)
                                     .arg(kLargestImportFile >> 20));
    };
    if (info.isFile() && info.size() > kLargestImportFile)
        throw tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("Soubor „%1“ nelze otevřít: %2").arg(name, store::fileReason(path, file.error(), false)));
    // Up to one byte past the limit: a device or a pipe has no size to ask,
    // and a file may grow meanwhile.
    const qint64 size = info.isFile() ? std::min(info.size(), kLargestImportFile) : kLargestImportFile;
    const QByteArray bytes = file.read(size + 1);
    if (file.error() != QFileDevice::NoError)
        throw store::StoreError(QStringLiteral("Soubor „%1“ nelze přečíst: %2").arg(name, store::fileReason(path, file.error(), false)));
    if (bytes.size() > kLargestImportFile)
        throw tooLarge();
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
    const Text text = textOf(bytes);
    plan.encoding = text.encoding;
    plan.films = ImportLines(bytes, text.utf8);
    plan.duplicates = plan.films;
    RecordReader records(bytes, text.start, text.end);
    Record record;
    if (!records.next(record)) {
        plan.faults.push_back({1, {QStringLiteral("soubor je prázdný, chybí záhlaví exportu CSV")}});
        return plan;
    }
    if (decoded(bytes.sliced(record.start, record.end - record.start), text.utf8) != csvHeader()) {
        plan.faults.push_back({1, {QStringLiteral("záhlaví neodpovídá exportu CSV")}});
        return plan;
    }

    QSet<QString> seen = existingKeys;
    const QByteArray emptyLine(kColumnCount - 1, ';');
    ImportLine film;
    for (int i = 1; records.next(record); ++i) {
        if (progress && i % kProgressEvery == 0)
            progress(records.position(), text.end);
        if (i == 1 && QByteArrayView(bytes).sliced(record.start, record.end - record.start) == emptyLine)
            continue;
        film.line = record.line;
        const QStringList reasons = readRecord(record, text.utf8, film);
        if (!reasons.isEmpty()) {
            plan.faults.push_back({film.line, reasons});
            continue;
        }
        const QString key = filmKey(film.cd, film.titleCz);
        if (seen.contains(key)) {
            plan.duplicates.append(record.start, record.line);
            continue;
        }
        seen.insert(key);
        plan.films.append(record.start, record.line);
    }
    return plan;
}

ImportLine ImportLines::operator[](qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    const Record record = recordAt(bytes_, entry.offset, entry.line);
    ImportLine film;
    film.line = entry.line;
    readRecord(record, utf8_, film);
    return film;
}

ImportLine ImportLines::heading(qsizetype i) const
{
    const Entry& entry = entries_[size_t(i)];
    const Record record = recordAt(bytes_, entry.offset, entry.line);
    // The check found a whole number and a title the table takes.
    ImportLine film;
    film.line = entry.line;
    film.cd = record.values[kCd].toLongLong();
    film.titleCz = decoded(record.values[kTitleCz], utf8_);
    return film;
}

QString importReport(const ImportPlan& plan)
{
    // One text grown line by line: a list of a million lines would take as much again.
    QString out;
    const auto line = [&out](const QString& text) { out += text + QLatin1Char('\n'); };
    line(QStringLiteral("Kódování souboru: %1").arg(plan.encoding.isEmpty() ? QStringLiteral("—") : plan.encoding));
    line(QStringLiteral("Nové filmy: %1").arg(plan.films.size()));
    for (qsizetype i = 0; i < plan.films.size(); ++i)
        line(QStringLiteral("  ") + filmText(plan.films.heading(i)));
    line(QStringLiteral("Filmy, které už v katalogu jsou (přeskočí se): %1").arg(plan.duplicates.size()));
    for (qsizetype i = 0; i < plan.duplicates.size(); ++i)
        line(QStringLiteral("  ") + filmText(plan.duplicates.heading(i)));
    line(QStringLiteral("Chybné řádky: %1").arg(plan.faults.size()));
    for (const ImportFault& fault : plan.faults)
        line(QStringLiteral("  řádek %1: %2").arg(fault.line).arg(fault.reasons.join(QStringLiteral("; "))));
    return out;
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
    fields << QStringLiteral("Stav");
    const QList<int> columns = writer.fieldIndexes(fields);
    ImportResult result;
    result.skipped = plan.films.none();
    for (qsizetype i = 0; i < plan.films.size(); ++i) {
        if (progress && i % kProgressEvery == 0)
            progress(i, plan.films.size());
        ImportLine film = plan.films[i];
        // The plan's films differ from each other: only the file's are looked for.
        if (!there.isEmpty() && there.contains(filmKey(film.cd, film.titleCz))) {
            result.skipped.append(plan.films, i);
            continue;
        }
        const auto flag = [&film](int n) { return film.values[kFirstFlag + n].toBool(); };
        film.values << stavText(flag(0), flag(1), flag(2), flag(3));
        // The check gave every value as the film table takes it.
        writer.addChecked(columns, film.values);
        ++result.written;
    }
    writer.commit();
    return result;
}
