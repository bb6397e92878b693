// Windows-1250 encoding and CR LF text files.
#include "text1250.h"

#include "file_reason.h"
#include "store_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace store::text1250 {
namespace {

constexpr auto kEncoding = "windows-1250";

QString fileError(const QString& path, const QString& action, const QString& reason) {
    return QStringLiteral("Soubor „%1“ nelze %2: %3")
        .arg(QFileInfo(path).fileName(), action, reason);
}

// Unmappable characters come back changed (as a substitute byte).
bool roundTrips(const QString& text) {
    QStringEncoder encoder(kEncoding);
    const QByteArray bytes = encoder.encode(text);
    QStringDecoder decoder(kEncoding);
    return !encoder.hasError() && QString(decoder.decode(bytes)) == text;
}

} // namespace

bool canEncode(const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80)
            return roundTrips(text);
    return true;
}

QByteArray encode(const QString& text) {
    // Whole characters: one beyond the 16-bit range (an emoji) is two units.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (code >= 0x80 && !roundTrips(character))
            throw StoreError(QStringLiteral("Znak „%1“ nelze zapsat v kódování Windows-1250.").arg(character));
    }
    QStringEncoder encoder(kEncoding);
    return encoder.encode(text);
}

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder(kEncoding);
    return decoder.decode(bytes);
}

void writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encode(line) + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(fileError(path, QStringLiteral("zapsat"), fileReason(path, file.error(), true)));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw StoreError(fileError(path, QStringLiteral("zapsat"), fileReason(path, file.error(), true)));
}

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(fileError(path, QStringLiteral("otevřít"), fileReason(path, file.error(), false)));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw StoreError(fileError(path, QStringLiteral("přečíst"), fileReason(path, file.error(), false)));
    QStringList lines = decode(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace store::text1250
