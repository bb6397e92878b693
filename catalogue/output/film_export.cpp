// SPDX-License-Identifier: GPL-2.0-or-later
// CSV and TXT export of the film table: fixed header lines, fourteen fields.
#include "film_export.h"

#include "csv_value.h"
#include "dataset.h"
#include "field_kind.h"
#include "field_text.h"
#include "file_reason.h"
#include "film_columns.h"
#include "store_error.h"
#include "table.h"
#include "sqlite_db.h"
#include "text1250.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

// Characters as the file holds them: one byte each in Windows-1250, so a
// character outside the BMP counts once.
qsizetype writtenLength(const QString& text)
{
    qsizetype length = text.size();
    for (const QChar ch : text)
        if (ch.isLowSurrogate())
            --length;
    return length;
}

// Right-aligns `text` in `width` characters; longer text stays whole.
void appendAligned(QString& line, const QString& text, int width)
{
    const qsizetype length = writtenLength(text);
    if (length < width)
        line += QString(width - length, QLatin1Char(' '));
    line += text;
}

class ExportWriter {
public:
    ExportWriter(QIODevice& out) : out_(out) {}

    void line(const QString& text) { encodedLine(store::text1250::encodeReplacing(text)); }

    void encodedLine(const QByteArray& bytes)
    {
        buffer_ += bytes;
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushSize)
            flush();
    }

    void flush()
    {
        if (buffer_.isEmpty())
            return;
        if (out_.write(buffer_) != buffer_.size())
            throw WriteFailed();
        buffer_.resize(0);
    }

    struct WriteFailed {};

private:
    QIODevice& out_;
    QByteArray buffer_;
};

QString headerLine(ExportFormat format)
{
    QString line;
    for (const FilmColumn& column : kFilmColumns) {
        if (format == ExportFormat::Csv)
            line += QString::fromUtf8(column.csvTitle) + QLatin1Char(';');
        else
            appendAligned(line, QString::fromUtf8(column.txtTitle), column.width);
    }
    return line;
}

QString secondLine(ExportFormat format)
{
    if (format == ExportFormat::Csv)
        return QString(13, QLatin1Char(';'));
    QString line;
    for (const FilmColumn& column : kFilmColumns)
        appendAligned(line, QString(QString::fromUtf8(column.txtTitle).size(), QLatin1Char('-')), column.width);
    return line;
}

// The field of every column; a film table without one of them is refused
// with its own file named, before anything is written.
std::array<int, kFilmColumns.size()> columnIndexes(store::DataSet& films)
{
    std::array<int, kFilmColumns.size()> indexes;
    for (size_t i = 0; i < kFilmColumns.size(); ++i) {
        const QString name = QString::fromLatin1(kFilmColumns[i].field);
        const int index = films.fieldIndex(name);
        if (index < 0) {
            const auto* table = qobject_cast<store::Table*>(&films);
            const QString file = table ? QFileInfo(table->filePath()).fileName() : films.objectName();
            throw store::StoreError(QStringLiteral("Soubor „%1“ nemá pole „%2“; export nebyl zapsán.").arg(file, name));
        }
        indexes[i] = index;
    }
    return indexes;
}

// Appends a value's cell to an encoded line: CSV as csvValue gives it and
// ended by ";", TXT right-aligned in the column.
void appendCell(QByteArray& line, const QVariant& value, store::FieldKind kind, ExportFormat format, int width)
{
    // An empty flag counts as false.
    const QString text = kind == store::FieldKind::Logical ? (value.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne"))
                                                           : store::fieldtext::display(kind, value);
    if (format == ExportFormat::Csv) {
        line += store::text1250::encodeReplacing(csvValue(text));
        line += ';';
        return;
    }
    const qsizetype length = writtenLength(text);
    if (length < width)
        line.append(width - length, ' ');
    line += store::text1250::encodeReplacing(text);
}

// The same for an encoded value whose bytes each stand for one character.
void appendEncodedCell(QByteArray& line, QByteArrayView value, ExportFormat format, int width)
{
    if (format == ExportFormat::Txt) {
        if (value.size() < width)
            line.append(width - value.size(), ' ');
        line += value;
        return;
    }
    const bool special = std::any_of(value.begin(), value.end(), [](char c) {
        return c == ';' || c == '"' || c == '\r' || c == '\n';
    });
    if (!special) {
        line += value;
    } else {
        line += '"';
        for (const char c : value) {
            line += c;
            if (c == '"')
                line += '"';
        }
        line += '"';
    }
    line += ';';
}

// A time stored as every write stores it ("HH:mm:ss") in its display form
// ("H:mm:ss"); false for anything else.
bool appendStoredTime(QByteArray& out, QByteArrayView stored)
{
    if (stored.size() != 8 || stored[2] != ':' || stored[5] != ':')
        return false;
    int parts[3];
    for (int p = 0; p < 3; ++p) {
        const char high = stored[p * 3], low = stored[p * 3 + 1];
        if (high < '0' || high > '9' || low < '0' || low > '9')
            return false;
        parts[p] = (high - '0') * 10 + (low - '0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    out += QByteArray::number(parts[0]);
    out += stored.sliced(2);
    return true;
}

// The display bytes of a stored value in the forms the film table's own
// writes give (one byte per character); false for any other, which takes
// the conversions of the field's kind.
bool appendStoredValue(QByteArray& out, const store::StoredColumn& stored, store::FieldKind kind)
{
    using store::FieldKind;
    using store::StoredColumn;
    if (kind == FieldKind::Logical) {
        if (stored.storage == StoredColumn::Null || stored.storage == StoredColumn::Integer) {
            out += stored.integer != 0 && stored.storage == StoredColumn::Integer ? "Ano" : "Ne";
            return true;
        }
        return false;
    }
    if (stored.storage == StoredColumn::Null)
        return true;
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        if (stored.storage != StoredColumn::Integer)
            return false;
        out += QByteArray::number(stored.integer);
        return true;
    case FieldKind::Text:
        return stored.storage == StoredColumn::Text && store::text1250::appendUtf8Encoded(out, stored.bytes);
    case FieldKind::Time:
        return stored.storage == StoredColumn::Text && appendStoredTime(out, stored.bytes);
    default:
        return false;
    }
}

void writeRows(ExportWriter& writer, store::DataSet& films, const std::array<int, kFilmColumns.size()>& indexes,
               ExportFormat format, const ExportProgress& progress)
{
    std::array<store::FieldKind, kFilmColumns.size()> kinds;
    for (size_t i = 0; i < kFilmColumns.size(); ++i)
        kinds[i] = films.fieldDef(indexes[i]).kind;
    writer.line(headerLine(format));
    writer.line(secondLine(format));
    const int count = films.recordCount();
    QByteArray line;
    int row = 0;
    const auto written = [&] {
        writer.encodedLine(line);
        if (progress && ++row % 5000 == 0)
            progress(row, count);
    };
    auto* table = qobject_cast<store::Table*>(&films);
    if (!table) {
        films.forEachRecord([&](const QList<QVariant>& values) {
            line.resize(0);
            for (size_t i = 0; i < kFilmColumns.size(); ++i)
                appendCell(line, values[indexes[i]], kinds[i], format, kFilmColumns[i].width);
            written();
        });
        writer.flush();
        return;
    }
    // A table gives the exported fields as stored; most values go to the line
    // without a conversion to text and back.
    QByteArray value;
    table->forEachStoredRecord(QList<int>(indexes.begin(), indexes.end()), [&](std::span<const store::StoredColumn> stored) {
        line.resize(0);  // keeps the allocation
        for (size_t i = 0; i < kFilmColumns.size(); ++i) {
            value.resize(0);
            if (appendStoredValue(value, stored[i], kinds[i]))
                appendEncodedCell(line, value, format, kFilmColumns[i].width);
            else
                appendCell(line, store::fieldtext::fromStorage(kinds[i], stored[i].value()), kinds[i], format,
                           kFilmColumns[i].width);
        }
        written();
    });
    writer.flush();
}

} // namespace

void writeFilmExport(QIODevice& out, store::DataSet& films, ExportFormat format, const ExportProgress& progress)
{
    const auto indexes = columnIndexes(films);
    ExportWriter writer(out);
    try {
        writeRows(writer, films, indexes, format, progress);
    } catch (const ExportWriter::WriteFailed&) {
        throw store::StoreError(QStringLiteral("Chyba zápisu: %1").arg(out.errorString()));
    }
}

void exportFilmsToFile(const QString& path, store::DataSet& films, ExportFormat format,
                       const ExportProgress& progress)
{
    const QFileInfo target(path);
    const auto indexes = columnIndexes(films);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        // A device or a pipe (also behind a link) is written into, never replaced.
        const QString name = QDir::toNativeSeparators(target.absoluteFilePath());
        const auto refuse = [&name, &path](QFileDevice::FileError error) {
            return store::StoreError(QStringLiteral("Soubor „%1“ nelze zapsat: %2.")
                                         .arg(name, store::fileReason(path, error, true)));
        };
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly))
            throw refuse(device.error());
        ExportWriter writer(device);
        try {
            writeRows(writer, films, indexes, format, progress);
        } catch (const ExportWriter::WriteFailed&) {
            throw refuse(device.error());
        }
        if (!device.flush())
            throw refuse(device.error());
        return;
    }
    // Written beside the target and put in its place only when complete: a
    // failure or a killed program leaves the previous file as it was.
    WholeFileWriter file(path);
    if (!file.open())
        throw store::StoreError(file.message());
    ExportWriter writer(file);
    try {
        writeRows(writer, films, indexes, format, progress);
    } catch (const ExportWriter::WriteFailed&) {
        file.cancel();
        throw store::StoreError(file.message());
    }
    if (!file.commit())
        throw store::StoreError(file.message());
}
