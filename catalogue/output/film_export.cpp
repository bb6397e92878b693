// CSV and TXT export of the film table: fixed header lines, fourteen fields.
#include "film_export.h"

#include "dataset.h"
#include "film_columns.h"
#include "field_kind.h"
#include "field_text.h"
#include "store_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <array>

namespace {

constexpr qsizetype kFlushSize = 1 << 16;

// Right-aligns `text` in `width` characters; longer text stays whole.
void appendAligned(QString& line, const QString& text, int width)
{
    if (text.size() < width)
        line += QString(width - text.size(), QLatin1Char(' '));
    line += text;
}

class ExportWriter {
public:
    ExportWriter(QIODevice& out) : out_(out), encoder_("windows-1250") {}

    void line(const QString& text)
    {
        buffer_ += encoder_.encode(text);
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushSize)
            flush();
    }

    void flush()
    {
        if (buffer_.isEmpty())
            return;
        if (out_.write(buffer_) != buffer_.size())
            throw store::StoreError(QStringLiteral("Chyba zápisu: %1").arg(out_.errorString()));
        buffer_.clear();
    }

private:
    QIODevice& out_;
    QStringEncoder encoder_;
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

void writeFilmExport(QIODevice& out, store::DataSet& films, ExportFormat format, const ExportProgress& progress)
{
    std::array<int, kFilmColumns.size()> indexes;
    std::array<bool, kFilmColumns.size()> isFlag;
    for (size_t i = 0; i < kFilmColumns.size(); ++i) {
        indexes[i] = films.field(QString::fromLatin1(kFilmColumns[i].field)).index();
        isFlag[i] = films.fieldDef(indexes[i]).kind == store::FieldKind::Logical;
    }

    ExportWriter writer(out);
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
                line += text + QLatin1Char(';');
            else
                appendAligned(line, text, kFilmColumns[i].width);
        }
        writer.line(line);
        if (progress && ++row % 5000 == 0)
            progress(row, count);
    });
    writer.flush();
}

void exportFilmsToFile(const QString& path, store::DataSet& films, ExportFormat format,
                       const ExportProgress& progress)
{
    const QString name = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw store::StoreError(QStringLiteral("Soubor „%1“ nelze vytvořit: %2").arg(name, file.errorString()));
    try {
        writeFilmExport(file, films, format, progress);
        if (!file.flush())
            throw store::StoreError(QStringLiteral("Chyba zápisu: %1").arg(file.errorString()));
    } catch (const store::StoreError& error) {
        file.close();
        throw store::StoreError(QStringLiteral("Soubor „%1“: %2").arg(name, error.message()), error.kind());
    }
    file.close();
}
