// SPDX-License-Identifier: GPL-2.0-or-later
// Windows-1250 encoding and CR LF text files.
#include "text1250.h"

#include "file_reason.h"
#include "store_error.h"
#include "whole_file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <bitset>

namespace store::text1250 {
namespace {

// Converts between Qt strings and Windows-1250 bytes, and reads and writes whole files in that
// encoding. A table of encodable characters, made on first use, lets encode refuse a text before
// converting it, while encodeReplacing puts a question mark in place of what does not fit.
// writeLines encodes all lines in memory and passes them to writeWhole, so a character that cannot
// be encoded throws before the target file is touched. File failures become StoreError messages
// built by fileError.
constexpr auto kEncoding = "windows-1250";

// `action` is a Czech infinitive that completes the sentence. All three values go into one arg
// call, so a %2 inside a file name is not taken for a placeholder.
QString fileError(const QString& path, const QString& action, const QString& reason) {
    return QStringLiteral("Soubor „%1“ nelze %2: %3")
        .arg(QFileInfo(path).fileName(), action, reason);
}

// The characters of the 256 bytes, made once: opening a converter for every
// check costs more than the check.
const std::bitset<0x10000>& encodable() {
    static const std::bitset<0x10000> characters = [] {
        std::bitset<0x10000> set;
        QByteArray bytes(256, 0);
        for (int b = 0; b < 256; ++b)
            bytes[b] = char(b);
        QStringDecoder decoder(kEncoding);
        for (const QChar ch : QString(decoder.decode(bytes)))
            set.set(ch.unicode());
        // Bytes without a character decode to U+FFFD. Left in the set, that mark would itself
        // count as encodable.
        set.reset(QChar::ReplacementCharacter);
        return set;
    }();
    return characters;
}

// The byte the encoder gives each character it writes as one byte (0 for the
// others), made once: a table lookup per character instead of a converter call.
const std::array<uchar, 0x10000>& singleBytes() {
    static const std::array<uchar, 0x10000> bytes = [] {
        std::array<uchar, 0x10000> table{};
        QStringEncoder encoder(kEncoding);
        for (char32_t code = 0x80; code < 0x10000; ++code) {
            if (!encodable().test(code))
                continue;
            const QByteArray one = encoder.encode(QString(QChar(char16_t(code))));
            if (one.size() == 1)
                table[code] = uchar(one[0]);
        }
        return table;
    }();
    return bytes;
}

QByteArray encodeReplacingSlowly(const QString& text) {
    thread_local QStringEncoder encoder(kEncoding);
    const QByteArray bytes = encoder.encode(text);
    // The encoder marks what Windows-1250 lacks with 0x1A.
    if (!bytes.contains('\x1a') || text.contains(QChar(0x1a)))
        return bytes;
    QByteArray replaced;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        replaced += canEncode(ch) ? encoder.encode(ch) : QByteArray("?");
        i += n - 1;
    }
    return replaced;
}

} // namespace

bool canEncode(const QString& text) {
    const auto& characters = encodable();
    // Testing single 16-bit units is enough: surrogate halves are not in the set, so an emoji
    // gives false.
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80 && !characters.test(ch.unicode()))
            return false;
    return true;
}

QByteArray encode(const QString& text) {
    // Whole characters: one beyond the 16-bit range (an emoji) is two units.
    for (const char32_t code : text.toUcs4()) {
        // The range test must come first, because bitset::test throws for a position of 0x10000 or
        // more.
        if (code >= 0x80 && (code > 0xFFFF || !encodable().test(code)))
            throw StoreError(QStringLiteral("Znak „%1“ nelze zapsat v kódování Windows-1250.")
                                 .arg(QString::fromUcs4(&code, 1)));
    }
    QStringEncoder encoder(kEncoding);
    return encoder.encode(text);
}

QByteArray encodeReplacing(const QString& text) {
    const auto& table = singleBytes();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80)
            *out++ = char(code);
        else if (table[code] != 0)
            *out++ = char(table[code]);
        else
            return encodeReplacingSlowly(text);
    }
    return bytes;
}

bool appendUtf8Encoded(QByteArray& out, QByteArrayView text) {
    const auto& table = singleBytes();
    const qsizetype start = out.size();
    out.resize(start + text.size());  // never more bytes than the UTF-8 has
    char* to = out.data() + start;
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const uchar* end = p + text.size();
    while (p < end) {
        char32_t code = *p;
        if (code < 0x80) {
            *to++ = char(code);
            ++p;
            continue;
        }
        // Two- and three-byte sequences reach every character with a byte.
        if ((code & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            code = (code & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
            if (code < 0x80)
                code = 0;  // an overlong form
        } else if ((code & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            code = (code & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            p += 3;
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))
                code = 0;  // an overlong form or a surrogate
        } else {
            code = 0;
        }
        if (code == 0 || table[code] == 0) {
            out.resize(start);
            return false;
        }
        *to++ = char(table[code]);
    }
    out.resize(to - out.constData());
    return true;
}

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder(kEncoding);
    return decoder.decode(bytes);
}

void writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encode(line) + "\r\n";
    writeWhole(path, bytes);
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    const QString failure = writeWholeFile(path, bytes);
    if (!failure.isEmpty())
        throw StoreError(failure);
}

QStringList readLines(const QString& path, qint64 largest) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(fileError(path, QStringLiteral("otevřít"), fileReason(path, file.error(), false)));
    // Read up to one byte past the limit: a device or a growing file has no size to ask.
    const QByteArray bytes = file.read(largest + 1);
    if (file.error() != QFile::NoError)
        throw StoreError(fileError(path, QStringLiteral("přečíst"), fileReason(path, file.error(), false)));
    if (bytes.size() > largest)
        throw StoreError(fileError(path, QStringLiteral("přečíst"),
                                   QStringLiteral("je větší než %1")
                                       .arg(QLocale::c().formattedDataSize(largest, 0, QLocale::DataSizeIecFormat))));
    QStringList lines = decode(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace store::text1250
