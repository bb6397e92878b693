// CSV and TXT export of the film table: fixed header lines, fourteen fields.
#include "film_export.h"

#include "dataset.h"
#include "film_columns.h"
#include "field_kind.h"
#include "field_text.h"
#include "file_reason.h"
#include "store_error.h"
#include "table.h"
#include "text1250.h"
#include "whole_file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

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

    void line(const QString& text)
    {
        buffer_ += store::text1250::encodeReplacing(text);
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
        buffer_.clear();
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

} // namespace

QString csvValue(const QString& text)
{
    const bool special = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!special)
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

namespace {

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

void writeRows(ExportWriter& writer, store::DataSet& films, const std::array<int, kFilmColumns.size()>& indexes,
               ExportFormat format, const ExportProgress& progress)
{
    std::array<bool, kFilmColumns.size()> isFlag;
    for (size_t i = 0; i < kFilmColumns.size(); ++i)
        isFlag[i] = films.fieldDef(indexes[i]).kind == store::FieldKind::Logical;
    writer.line(headerLine(format));
    writer.line(secondLine(format));
    const int count = films.recordCount();
    QString line;
    int row = 0;
    films.forEachRecord([&](const QList<QVariant>& values) {
        line.clear();
        for (size_t i = 0; i < kFilmColumns.size(); ++i) {
            const QVariant& value = values[indexes[i]];
            // An empty flag counts as false.
            const QString text = isFlag[i] ? (value.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne"))
                                           : store::fieldtext::display(films.fieldDef(indexes[i]).kind, value);
            if (format == ExportFormat::Csv)
                line += csvValue(text) + QLatin1Char(';');
            else
                appendAligned(line, text, kFilmColumns[i].width);
        }
        writer.line(line);
        if (progress && ++row % 5000 == 0)
            progress(row, count);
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
